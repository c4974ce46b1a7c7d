/*
 * Turns the emulated adapter's text cells into a picture of palette indices, one byte a pixel, and
 * lays the mouse pointer over a finished picture. Text is drawn cell by cell through one routine,
 * which the text-mode pointer reuses to redraw its cell in other colours, so the picture must
 * exist before the pointer is laid on. Adapter and mouse state are only read. The snapshot and
 * blink queries tell a caller about the text picture without drawing it.
 */
#include "display/screen_image.h"

#include <algorithm>

#include "display/machine.h"
#include "display/rom_font.h"

namespace {

// Cells count row by row from the top left: with 80 columns, cell 85 is row 1, column 5. `invert`
// is XORed into both colours, so 7 turns ink 7 on paper 0 into ink 0 on paper 7.
void DrawCell(const VgaState& vga, int cell, bool blinkOn, uint8_t invert,
              std::vector<uint8_t>& indices) {
    int column = cell % textColumns;
    int row = cell / textColumns;
    int colour = vga.textColours[cell];
    bool inkShown = colour < 16 || blinkOn;
    uint8_t ink = static_cast<uint8_t>((colour & 15) ^ invert);
    uint8_t paper = static_cast<uint8_t>((vga.textPapers[cell] & 15) ^ invert);
    const uint8_t* glyph = RomGlyph(vga.textChars[cell]);
    for (int line = 0; line < 16; ++line) {
        // In the off phase of a blink no bit is set, so the whole cell becomes paper.
        uint8_t bits = inkShown ? glyph[line] : 0;
        uint8_t* out = &indices[size_t(row * 16 + line) * screenWidth + column * 8];
        for (int dot = 0; dot < 8; ++dot) out[dot] = (bits & (0x80 >> dot)) ? ink : paper;
    }
}

// Where the driver shows the pointer: its position held to its ranges.
void PointerPosition(const MouseDriverState& mouse, bool graphicsMode, int& x, int& y) {
    // std::clamp needs a low bound no higher than the high one, so a maximum below the minimum is
    // raised to it: 100 to 50 gives 100.
    x = std::clamp(mouse.x, mouse.minX, std::max(mouse.minX, mouse.maxX));
    y = std::clamp(mouse.y, mouse.minY, std::max(mouse.minY, mouse.maxY));
    // Ranges may reach 640 and 480; the driver still reports a position on
    // the screen, and the pointer is shown there.
    x = std::clamp(x, 0, screenWidth - 1);
    // Text mode counts 200 lines over a picture of 400, so y / 8 is a text row.
    y = std::clamp(y, 0, graphicsMode ? screenHeight - 1 : 199);
}

void OverlayGraphicsPointer(const MouseDriverState& mouse, int x, int y,
                            std::vector<uint8_t>& indices) {
    int left = x - mouse.hotX;
    int top = y - mouse.hotY;
    for (int row = 0; row < 16; ++row) {
        int py = top + row;
        if (py < 0 || py >= screenHeight) continue;
        for (int column = 0; column < 16; ++column) {
            int px = left + column;
            // Clipped dot by dot: at x = 0 with hotX = 5, columns 0 to 4 are skipped.
            if (px < 0 || px >= screenWidth) continue;
            uint16_t bit = 0x8000 >> column;
            uint8_t& pixel = indices[size_t(py) * screenWidth + px];
            // Each mask bit covers all four bits of the index. Keep without flip leaves the pixel,
            // neither gives 0, flip alone gives 15, and both invert it: 4 becomes 11.
            uint8_t keep = (mouse.screenMask[row] & bit) ? 15 : 0;
            uint8_t flip = (mouse.pointerMask[row] & bit) ? 15 : 0;
            pixel = static_cast<uint8_t>((pixel & keep) ^ flip);
        }
    }
}

// The adapter's cursor: two scan lines near the bottom of the cell, in the
// cell's ink colour.
constexpr int cursorFirstLine = 13;
constexpr int cursorLastLine = 14;

void DrawCursor(const VgaState& vga, std::vector<uint8_t>& indices) {
    // Cursor positions count from 1; clamping before the subtraction puts row 0 on the first line.
    int row = std::clamp(vga.cursorRow, 1, textRows) - 1;
    int column = std::clamp(vga.cursorColumn, 1, textColumns) - 1;
    uint8_t ink = vga.textColours[row * textColumns + column] & 15;
    for (int line = cursorFirstLine; line <= cursorLastLine; ++line) {
        uint8_t* out = &indices[size_t(row * 16 + line) * screenWidth + column * 8];
        std::fill(out, out + 8, ink);
    }
}

}  // namespace

std::vector<uint8_t> RenderTextScreen(const VgaState& vga, bool blinkOn) {
    std::vector<uint8_t> indices(size_t(screenWidth) * textImageHeight, 0);
    for (int cell = 0; cell < textColumns * textRows; ++cell)
        DrawCell(vga, cell, blinkOn, 0, indices);
    // Drawn last, since each cell writes all its pixels and would wipe the cursor out.
    if (vga.cursorShown && blinkOn) DrawCursor(vga, indices);
    return indices;
}

std::vector<uint8_t> TextScreenSnapshot(const VgaState& vga) {
    std::vector<uint8_t> snapshot(vga.textChars.begin(), vga.textChars.end());
    snapshot.insert(snapshot.end(), vga.textColours.begin(), vga.textColours.end());
    snapshot.insert(snapshot.end(), vga.textPapers.begin(), vga.textPapers.end());
    if (vga.cursorShown) {
        snapshot.push_back(static_cast<uint8_t>(vga.cursorRow));
        snapshot.push_back(static_cast<uint8_t>(vga.cursorColumn));
    }
    return snapshot;
}

bool TextScreenBlinks(const VgaState& vga) {
    if (vga.cursorShown) return true;
    for (int cell = 0; cell < textColumns * textRows; ++cell) {
        if (vga.textColours[cell] >= 16 && vga.textChars[cell] != ' ' && vga.textChars[cell] != 0)
            return true;
    }
    return false;
}

void OverlayPointer(const Machine& pc, std::vector<uint8_t>& indices) {
    const MouseDriverState& mouse = pc.mouse;
    if (!mouse.installed || mouse.visibility != 0) return;
    int x = 0, y = 0;
    PointerPosition(mouse, pc.vga.graphicsMode, x, y);
    if (pc.vga.graphicsMode) {
        OverlayGraphicsPointer(mouse, x, y, indices);
        return;
    }
    // The text pointer of a mouse driver: the cell's colours inverted (XOR 7
    // on both ink and paper), drawn as always shown.
    int cell =
        std::clamp(y / 8, 0, textRows - 1) * textColumns + std::clamp(x / 8, 0, textColumns - 1);
    DrawCell(pc.vga, cell, true, 7, indices);
}

PointerArea PointerAreaOf(const Machine& pc) {
    const MouseDriverState& mouse = pc.mouse;
    if (!mouse.installed || mouse.visibility != 0) return {};
    int x = 0, y = 0;
    // Graphics ranges are used whatever the mode, as the area describes the graphics picture only.
    PointerPosition(mouse, true, x, y);
    PointerArea area;
    area.left = std::clamp(x - mouse.hotX, 0, screenWidth);
    // Both edges are clamped, so a shape wholly off the screen collapses to an empty area, and one
    // starting at 636 covers four columns.
    area.right = std::clamp(x - mouse.hotX + 16, 0, screenWidth);
    area.top = std::clamp(y - mouse.hotY, 0, screenHeight);
    area.bottom = std::clamp(y - mouse.hotY + 16, 0, screenHeight);
    return area;
}
