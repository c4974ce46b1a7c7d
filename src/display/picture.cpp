#include "display/picture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "core/limits.h"
#include "display/adapter.h"
#include "display/drawing_data.h"
#include "display/number_list.h"
#include "display/platform.h"

namespace {

constexpr int largestSide = largestIconSide;
constexpr int transparent = -1;  // only in pictures drawn straight from a file

struct Picture {
    int side = 0;
    std::vector<int> values;  // row by row from the top, each row left to right
};

bool Refuse(std::string& error, const std::string& cause) {
    error = cause;
    return false;
}

// Reads a whole picture file; values outside lowest..15 or a side above
// `largest` make it damaged. Values are taken as they come, so memory grows
// only with what the file really holds.
bool ReadPicture(const std::string& fileName, int lowest, int largest, Picture& picture,
                 std::string& error) {
    std::string bytes;
    if (!ReadNumberListFile(fileName, bytes, error)) return false;
    NumberListReader reader(std::move(bytes));
    if (!reader.Next(picture.side)) return Refuse(error, reader.cause());
    // A side of 0 is a picture with no pixels, as an empty slot holds.
    if (picture.side < 0 || picture.side > largest) {
        return Refuse(error, "c\x93t\x82 " + std::to_string(picture.side) +
                                 " hors limites (0 \x85 " + std::to_string(largest) + ")");
    }
    picture.values.clear();
    const int64_t count = int64_t(picture.side) * picture.side;
    for (int64_t i = 0; i < count; ++i) {
        int value = 0;
        if (!reader.Next(value)) return Refuse(error, reader.cause());
        if (value < lowest || value > 15) {
            return Refuse(error, "couleur " + std::to_string(value) + " hors limites (" +
                                     std::to_string(lowest) + " \x85 15), ligne " +
                                     std::to_string(reader.line()));
        }
        picture.values.push_back(value);
    }
    return true;
}

// 6 and 9 stand for cyan and blue, whose own values mean transparency.
int DrawnColour(int value) {
    if (value == 9) return 1;
    if (value == 6) return 3;
    return value;
}

}  // namespace

bool LoadPicture(const std::string& fileName, int slot, std::string& error) {
    if (slot < 1 || slot > iconSlots) {
        return Refuse(
            error, "emplacement d'ic\x93ne " + std::to_string(slot) + " hors limites (1 \x85 15)");
    }
    // Icons never hold -1: in the store 3 and 10 are the transparent values.
    Picture picture;
    if (!ReadPicture(fileName, 0, largestSide, picture, error)) return false;
    for (auto& column : Drawing().iconStore[slot]) {
        for (auto& value : column) value = 0;
    }
    Drawing().iconStore[slot][0][0] = static_cast<int16_t>(picture.side);
    for (int row = 1; row <= picture.side; ++row) {
        for (int column = 1; column <= picture.side; ++column) {
            Drawing().iconStore[slot][column][row] =
                static_cast<int16_t>(picture.values[(row - 1) * picture.side + column - 1]);
        }
    }
    DrawingDataChanged();
    return true;
}

int PictureSide(int slot) {
    if (slot < 0 || slot > iconSlots) return 0;
    return Drawing().iconStore[slot][0][0];
}

namespace {

using StoredPicture = int16_t[largestSide + 1][largestSide + 1];

// A slot of the icon store as drawn: the runs of sixteen pixels of its rows
// that hold an opaque pixel, each with its colours, the mask of its opaque
// pixels and where it lies from the picture's top left pixel. Made again
// once the store has changed.
struct PictureRun {
    int offset;
    PixelRun colours, mask;
};

struct DrawnPicture {
    static constexpr int runWidth = sizeof(PixelRun);
    static constexpr int mostAcross = (largestSide + runWidth - 1) / runWidth;
    uint32_t version = 0;
    int side = 0;
    int across = 0;  // runs a row spans
    int runCount = 0;
    PictureRun opaque[largestSide * mostAcross] = {};
};

DrawnPicture drawnPictures[iconSlots + 1];

const DrawnPicture& PictureAsDrawn(int slot) {
    DrawnPicture& drawn = drawnPictures[slot];
    if (drawn.version == drawingDataVersion) return drawn;
    constexpr int runWidth = DrawnPicture::runWidth;
    const StoredPicture& store = Drawing().iconStore[slot];
    drawn.version = drawingDataVersion;
    drawn.side = std::clamp<int>(store[0][0], 0, largestSide);
    drawn.across = (drawn.side + runWidth - 1) / runWidth;
    drawn.runCount = 0;
    for (int row = 1; row <= drawn.side; ++row) {
        uint8_t colours[runWidth * DrawnPicture::mostAcross] = {};
        uint8_t mask[runWidth * DrawnPicture::mostAcross] = {};
        for (int column = 1; column <= drawn.side; ++column) {
            int value = store[column][row];
            if (value == 3 || value == 10) continue;
            colours[column - 1] = static_cast<uint8_t>(DrawnColour(value) & 15);
            mask[column - 1] = 0xFF;
        }
        for (int run = 0; run < drawn.across; ++run) {
            const uint8_t* opaque = mask + runWidth * run;
            if (std::all_of(opaque, opaque + runWidth, [](uint8_t b) { return b == 0; })) continue;
            drawn.opaque[drawn.runCount++] = {(row - 1) * screenWidth + runWidth * run,
                                              PixelRunAt(colours + runWidth * run),
                                              PixelRunAt(opaque)};
        }
    }
    return drawn;
}

}  // namespace

void DrawPicture(int x, int y, int slot) {
    if (slot < 0 || slot > iconSlots) return;
    const DrawnPicture& drawn = PictureAsDrawn(slot);
    // A picture whose runs lie wholly on the screen is blended a run at a
    // time; one at an edge is drawn pixel by pixel, clipped.
    if (x < 0 || x + DrawnPicture::runWidth * drawn.across > screenWidth || y < 0 ||
        y + drawn.side > screenHeight) {
        const StoredPicture& store = Drawing().iconStore[slot];
        for (int row = 1; row <= drawn.side; ++row) {
            for (int column = 1; column <= drawn.side; ++column) {
                int value = store[column][row];
                if (value == 3 || value == 10) continue;
                PlotPixel(x + column - 1, y + row - 1, DrawnColour(value));
            }
        }
    } else {
        uint8_t* corner = Pc().vga.pixels.data() + y * screenWidth + x;
        for (int k = 0; k < drawn.runCount; ++k) {
            const PictureRun& run = drawn.opaque[k];
            BlendPixels(corner + run.offset, run.mask, run.colours);
        }
    }
    ScreenChanged({x, y, x + drawn.side - 1, y + drawn.side - 1});
}

void DrawPictureFile(int x, int y, const std::string& fileName) {
    // Read whole first, so that a damaged file leaves the screen untouched.
    // The side limit is the icon store's; the screen clips a larger one.
    Picture picture;
    std::string error;
    if (!ReadPicture(fileName, transparent, std::numeric_limits<int>::max(), picture, error))
        return;
    for (int row = 1; row <= picture.side; ++row) {
        for (int column = 1; column <= picture.side; ++column) {
            int value = picture.values[(row - 1) * picture.side + column - 1];
            if (value == transparent || value == 3) continue;
            PlotPixel(x + column - 1, y + row - 1, DrawnColour(value));
        }
    }
    ScreenChanged({x, y, x + picture.side - 1, y + picture.side - 1});
}
