/*
 * Readies the shared state and font for pixel tests, then paints a pattern or copies out the
 * machine's pixels.
 */
#include "support/screen_setup.h"

#include <string>

#include "core/shared_state.h"
#include "display/machine.h"
#include "display/platform.h"
#include "display/rom_font.h"

::testing::AssertionResult PrepareScreenTest() {
    std::string error;
    if (!LoadRomFont(defaultRomFontPath, error)) return ::testing::AssertionFailure() << error;
    state.lastClock = "99:99";  // no minute is later: the clock never draws
    return ::testing::AssertionSuccess();
}

void PaintPattern() {
    for (int y = 0; y < screenHeight; ++y) {
        // The colour changes every 3 columns and every 2 rows: (47, 2) gives 15 + 1 = 16, which
        // wraps to 0.
        for (int x = 0; x < screenWidth; ++x) SetPixel(x, y, (x / 3 + y / 2) % 16);
    }
}

ScreenPixels Screen() {
    const auto& pixels = Pc().vga.pixels;
    return ScreenPixels(pixels.begin(), pixels.end());
}
