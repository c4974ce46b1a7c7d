/*
 * Converts adapter colours and terminal colour indices to 8-bit RGB, where the nearest of the
 * adapter's sixteen can be found by distance.
 */
#include "display/terminal_colours.h"

#include <algorithm>
#include <limits>

#include "display/adapter.h"

std::array<uint8_t, 3> VgaRgb(int vga) {
    std::array<uint8_t, 3> rgb{};
    // Scales 0..63 to 0..255; adding 31 rounds to the nearest: 32 gives (8160 + 31) / 63 = 130.
    for (int i = 0; i < 3; ++i)
        rgb[i] = static_cast<uint8_t>((standardPalette[vga & 15][i] * 255 + 31) / 63);
    return rgb;
}

std::array<uint8_t, 3> IndexedRgb(int index) {
    static constexpr uint8_t levels[6] = {0, 95, 135, 175, 215, 255};
    if (index >= 232) {
        auto grey = static_cast<uint8_t>(8 + 10 * (std::min(index, 255) - 232));
        return {grey, grey, grey};
    }
    // Index 196 is cube 180, levels 5, 0, 0: pure red. An index below 16 counts as 16, black.
    int cube = std::max(index, 16) - 16;
    return {levels[cube / 36], levels[cube / 6 % 6], levels[cube % 6]};
}

// Distance weighted as the eye weighs the components (the "redmean"
// approximation), so that greys stay grey and yellow stays yellow.
int NearestVgaColour(uint8_t red, uint8_t green, uint8_t blue) {
    int best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (int vga = 0; vga < 16; ++vga) {
        std::array<uint8_t, 3> c = VgaRgb(vga);
        long meanRed = (long(red) + c[0]) / 2;
        long dr = long(red) - c[0], dg = long(green) - c[1], db = long(blue) - c[2];
        long distance =
            ((512 + meanRed) * dr * dr >> 8) + 4 * dg * dg + ((767 - meanRed) * db * db >> 8);
        // On a tie the lower colour number stays.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = vga;
        }
    }
    return best;
}
