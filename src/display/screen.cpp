#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "display/adapter.h"
#include "display/host.h"
#include "display/machine.h"
#include "display/pixel_rows.h"
#include "display/rom_font.h"

namespace {

constexpr int cellWidth = 8;
constexpr int cellHeight = 16;
constexpr int graphicsTextRows = screenHeight / cellHeight;
constexpr uint8_t blank = ' ';
constexpr uint8_t defaultTextColour = 7;

VgaState& Vga() { return Pc().vga; }

bool OnScreen(int x, int y) { return x >= 0 && x < screenWidth && y >= 0 && y < screenHeight; }

uint8_t& PixelAt(int x, int y) { return Vga().pixels[y * screenWidth + x]; }

void BlankTextScreen() {
    Vga().textChars.fill(blank);
    Vga().textColours.fill(defaultTextColour);
    Vga().textPapers.fill(0);
}

void HomeCursor() {
    Vga().cursorRow = 1;
    Vga().cursorColumn = 1;
}

// Moves the cursor to the start of the next row, scrolling at the bottom.
void NewLine() {
    VgaState& vga = Vga();
    vga.cursorColumn = 1;
    if (vga.cursorRow >= TextGridRows()) {
        ScrollTextUp();
        vga.cursorRow = TextGridRows();
    } else {
        ++vga.cursorRow;
    }
}

bool PatternBit(uint16_t pattern, int step) { return (pattern >> (15 - step % 16)) & 1; }

// The saved rectangle is a byte stream after the two header words, packed
// two bytes a word with the low byte first.
size_t RowBytes(int width) { return 4 * static_cast<size_t>((width + 7) / 8); }

size_t BufferWords(int width, int height) { return 2 + RowBytes(width) / 2 * height; }

uint8_t BufferByte(const ScreenSaveBuffer& buffer, size_t k) {
    uint16_t word = static_cast<uint16_t>(buffer[2 + k / 2]);
    return k % 2 == 0 ? word & 0xFF : word >> 8;
}

void OrBufferByte(ScreenSaveBuffer& buffer, size_t k, uint8_t bits) {
    uint16_t word = static_cast<uint16_t>(buffer[2 + k / 2]);
    word |= k % 2 == 0 ? bits : static_cast<uint16_t>(bits << 8);
    buffer[2 + k / 2] = static_cast<int16_t>(word);
}

// The emulated adapter is in vertical retrace during the first part of each
// 1/70 s frame.
constexpr double retraceRate = 70.0;
constexpr double retraceLength = 0.0012;

double FrameNumber(double seconds) { return std::floor(seconds * retraceRate); }

bool InRetrace(double seconds) {
    return seconds - FrameNumber(seconds) / retraceRate < retraceLength;
}

}  // namespace

int TextGridRows() { return Vga().graphicsMode ? graphicsTextRows : textRows; }

void ScreenChanged() { Vga().ChangedWhole(); }

namespace {

bool Holds(const ScreenBox& outer, const ScreenBox& inner) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

bool HeldByOneOf(const ScreenBox* boxes, int count, const ScreenBox& inner) {
    for (int k = 0; k < count; ++k) {
        if (Holds(boxes[k], inner)) return true;
    }
    return false;
}

long long Area(const ScreenBox& box) {
    return static_cast<long long>(box.right - box.left + 1) * (box.bottom - box.top + 1);
}

ScreenBox Union(const ScreenBox& a, const ScreenBox& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Drawings come in runs side by side (a caption, then its picture): one
// joins the box before it while their union is at most half as large
// again as the two, so that the caller paints a few boxes rather than one
// a drawing.
void Note(VgaState::Watch& watch, const ScreenBox& drawn) {
    if (watch.notedCount > 0) {
        ScreenBox& last = watch.noted[watch.notedCount - 1];
        if (Holds(last, drawn)) return;
        ScreenBox joined = Union(last, drawn);
        if (2 * Area(joined) <= 3 * (Area(last) + Area(drawn))) {
            last = joined;
            return;
        }
    }
    if (watch.notedCount == mostNotedDrawings) {
        watch.tooManyNoted = true;
        return;
    }
    watch.noted[watch.notedCount++] = drawn;
}

}  // namespace

void ScreenChanged(const ScreenBox& drawn) {
    VgaState& vga = Vga();
    ++vga.generation;
    VgaState::Watch& watch = vga.watch;
    // An empty box (a text of no letters) changed nothing.
    if (!watch.holding || drawn.left > drawn.right || drawn.top > drawn.bottom) return;
    if (HeldByOneOf(watch.tracked, watch.trackedCount, drawn)) return Note(watch, drawn);
    if (!HeldByOneOf(watch.redrawn, watch.redrawnCount, drawn)) watch.holding = false;
}

uint32_t DrawingCount() { return Vga().generation; }

void WatchScreen(std::initializer_list<ScreenBox> tracked,
                 std::initializer_list<ScreenBox> redrawn) {
    VgaState::Watch& watch = Vga().watch;
    watch.holding = false;
    if (tracked.size() > mostWatchedBoxes || redrawn.size() > mostWatchedBoxes) return;
    std::copy(tracked.begin(), tracked.end(), watch.tracked);
    std::copy(redrawn.begin(), redrawn.end(), watch.redrawn);
    watch.trackedCount = static_cast<int>(tracked.size());
    watch.redrawnCount = static_cast<int>(redrawn.size());
    watch.notedCount = 0;
    watch.tooManyNoted = false;
    watch.holding = true;
}

bool ScreenWatchHolds() { return Vga().watch.holding; }

bool NotedDrawings(std::span<const ScreenBox>& noted) {
    const VgaState::Watch& watch = Vga().watch;
    noted = {watch.noted, static_cast<size_t>(watch.notedCount)};
    return !watch.tooManyNoted;
}

void PutTextCell(int row, int column, uint8_t character) {
    VgaState& vga = Vga();
    if (row < 1 || row > TextGridRows() || column < 1 || column > textColumns) return;
    if (!vga.graphicsMode) {
        size_t cell = (row - 1) * textColumns + (column - 1);
        vga.textChars[cell] = character;
        vga.textColours[cell] = static_cast<uint8_t>(vga.textColour);
        vga.textPapers[cell] = 0;
    } else {
        const uint8_t* glyph = RomGlyph(character);
        uint8_t ink = static_cast<uint8_t>(vga.textColour & 15);
        int left = (column - 1) * cellWidth;
        int top = (row - 1) * cellHeight;
        for (int d = 0; d < cellHeight; ++d) {
            for (int i = 0; i < cellWidth; ++i) {
                PixelAt(left + i, top + d) = (glyph[d] >> (7 - i)) & 1 ? ink : 0;
            }
        }
    }
    ScreenChanged();
}

void ScrollTextUp() {
    VgaState& vga = Vga();
    if (!vga.graphicsMode) {
        std::move(vga.textChars.begin() + textColumns, vga.textChars.end(), vga.textChars.begin());
        std::move(vga.textColours.begin() + textColumns, vga.textColours.end(),
                  vga.textColours.begin());
        std::fill(vga.textChars.end() - textColumns, vga.textChars.end(), blank);
        std::fill(vga.textColours.end() - textColumns, vga.textColours.end(), defaultTextColour);
        std::move(vga.textPapers.begin() + textColumns, vga.textPapers.end(),
                  vga.textPapers.begin());
        std::fill(vga.textPapers.end() - textColumns, vga.textPapers.end(), 0);
    } else {
        size_t band = static_cast<size_t>(screenWidth) * cellHeight;
        std::move(vga.pixels.begin() + band, vga.pixels.end(), vga.pixels.begin());
        std::fill(vga.pixels.end() - band, vga.pixels.end(), 0);
    }
    ScreenChanged();
}

void SetTextMode() {
    VgaState& vga = Vga();
    vga.graphicsMode = false;
    vga.textColour = defaultTextColour;
    BlankTextScreen();
    HomeCursor();
    LoadDefaultPalette(vga);
    ScreenChanged();
}

void SetGraphicsMode() {
    VgaState& vga = Vga();
    vga.graphicsMode = true;
    vga.textColour = defaultTextColour;
    vga.pixels.fill(0);
    HomeCursor();
    LoadDefaultPalette(vga);
    ScreenChanged();
}

void ClearScreen() {
    if (Vga().graphicsMode) {
        Vga().pixels.fill(0);
    } else {
        BlankTextScreen();
    }
    HomeCursor();
    ScreenChanged();
}

void SetTextColour(int colour) { Vga().textColour = colour & 31; }

void SetTextPosition(int row, int column) {
    Vga().cursorRow = std::clamp(row, 1, TextGridRows());
    Vga().cursorColumn = std::clamp(column, 1, textColumns);
}

void WriteTextLine(const std::string& text) {
    VgaState& vga = Vga();
    for (char c : text) {
        // The wrap waits for the next character, so a text of exactly 80
        // characters moves the cursor down one row, not two.
        if (vga.cursorColumn > textColumns) NewLine();
        PutTextCell(vga.cursorRow, vga.cursorColumn, static_cast<uint8_t>(c));
        ++vga.cursorColumn;
    }
    NewLine();
}

void SetPixel(int x, int y, int colour) {
    if (!OnScreen(x, y)) return;
    PixelAt(x, y) = static_cast<uint8_t>(colour & 15);
    ScreenChanged({x, y, x, y});
}

int GetPixel(int x, int y) { return OnScreen(x, y) ? PixelAt(x, y) : 0; }

namespace {

constexpr uint16_t solidPattern = 0xFFFF;

// The pattern (bit 15 for pixel 0) rotated to start at pixel `skip`, its
// bits then reversed so that bit 0 holds the first pixel of the run.
unsigned RunOfPattern(uint16_t pattern, int skip) {
    unsigned x = std::rotl(pattern, skip);
    x = ((x >> 1) & 0x5555) | ((x & 0x5555) << 1);
    x = ((x >> 2) & 0x3333) | ((x & 0x3333) << 2);
    x = ((x >> 4) & 0x0F0F) | ((x & 0x0F0F) << 4);
    return ((x >> 8) & 0x00FF) | ((x & 0x00FF) << 8);
}

// A horizontal or vertical line, the frames' and boxes' common case: clipped
// once, then written straight into the pixel rows.
void DrawStraightLine(int x1, int y1, int x2, int y2, int colour, uint16_t pattern) {
    const uint8_t ink = static_cast<uint8_t>(colour & 15);
    const bool horizontal = y1 == y2;
    const int fixed = horizontal ? y1 : x1;
    const int limit = horizontal ? screenHeight : screenWidth;
    if (fixed < 0 || fixed >= limit) return;
    const int start = horizontal ? x1 : y1;
    const int end = horizontal ? x2 : y2;
    const int length = horizontal ? screenWidth : screenHeight;
    const int first = std::max(start, 0), last = std::min(end, length - 1);
    if (first > last) return;
    uint8_t* pixels = Vga().pixels.data();
    uint8_t* pixel =
        horizontal ? pixels + fixed * screenWidth + first : pixels + first * screenWidth + fixed;
    const int stride = horizontal ? 1 : screenWidth;
    if (horizontal && pattern == solidPattern) {
        FillPixelRow(pixel, last - first + 1, ink);
    } else if (pattern == solidPattern) {
        // Unrolled: the frames' upright edges run to 450 pixels.
        const int count = last - first + 1;
#pragma GCC unroll 8
        for (int at = 0; at < count; ++at) pixel[at * stride] = ink;
    } else {
        // The pattern's bits for each run of 16 pixels from `first`, the
        // first pixel in bit 0: only the pixels set are visited.
        const unsigned run = RunOfPattern(pattern, (first - start) % 16);
        const int count = last - first + 1;
        for (int base = 0; base < count; base += 16) {
            unsigned bits = count - base < 16 ? run & ((1u << (count - base)) - 1) : run;
            for (; bits != 0; bits &= bits - 1)
                pixel[(base + std::countr_zero(bits)) * stride] = ink;
        }
    }
    ScreenChanged(horizontal ? ScreenBox{first, fixed, last, fixed}
                             : ScreenBox{fixed, first, fixed, last});
}

}  // namespace

void DrawLine(int x1, int y1, int x2, int y2, int colour, uint16_t pattern) {
    // The pattern runs from the left end, or from the top of a vertical line.
    if (x1 > x2 || (x1 == x2 && y1 > y2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (x1 == x2 || y1 == y2) return DrawStraightLine(x1, y1, x2, y2, colour, pattern);
    const long long dx = static_cast<long long>(x2) - x1;
    const long long dy = std::llabs(static_cast<long long>(y2) - y1);
    const int stepY = y2 >= y1 ? 1 : -1;
    long long error = dx - dy;
    int x = x1, y = y1;
    for (int step = 0;; ++step) {
        if (PatternBit(pattern, step)) SetPixel(x, y, colour);
        if (x == x2 && y == y2) break;
        long long twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            ++x;
        }
        if (twice < dx) {
            error += dx;
            y += stepY;
        }
    }
}

void DrawBox(int x1, int y1, int x2, int y2, int colour) {
    DrawLine(x1, y1, x2, y1, colour);
    DrawLine(x1, y2, x2, y2, colour);
    DrawLine(x1, y1, x1, y2, colour);
    DrawLine(x2, y1, x2, y2, colour);
}

void FillBox(int x1, int y1, int x2, int y2, int colour) {
    int left = std::max(std::min(x1, x2), 0);
    int right = std::min(std::max(x1, x2), screenWidth - 1);
    int top = std::max(std::min(y1, y2), 0);
    int bottom = std::min(std::max(y1, y2), screenHeight - 1);
    const uint8_t ink = static_cast<uint8_t>(colour & 15);
    if (left <= right && top <= bottom) {
        FillPixelRows(&PixelAt(left, top), right - left + 1, bottom - top + 1, screenWidth, ink);
    }
    ScreenChanged({left, top, right, bottom});
}

void SaveRect(int x1, int y1, int x2, int y2, ScreenSaveBuffer& buffer) {
    int left = std::min(x1, x2), top = std::min(y1, y2);
    long long wide = std::llabs(static_cast<long long>(x2) - x1) + 1;
    long long high = std::llabs(static_cast<long long>(y2) - y1) + 1;
    // The header words cannot hold more; such a rectangle is saved empty.
    if (wide > INT16_MAX || high > INT16_MAX) wide = high = 0;
    const int width = static_cast<int>(wide), height = static_cast<int>(high);
    size_t words = BufferWords(width, height);
    if (buffer.size() < words) buffer.resize(words);
    std::fill(buffer.begin(), buffer.begin() + words, 0);
    buffer[0] = static_cast<int16_t>(width);
    buffer[1] = static_cast<int16_t>(height);
    const size_t planeBytes = RowBytes(width) / 4;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            int index = GetPixel(left + c, top + r);
            for (int plane = 0; plane < 4; ++plane) {
                if (!((index >> plane) & 1)) continue;
                size_t k = r * RowBytes(width) + plane * planeBytes + c / 8;
                OrBufferByte(buffer, k, static_cast<uint8_t>(0x80 >> (c % 8)));
            }
        }
    }
}

void PutRect(int x, int y, const ScreenSaveBuffer& buffer, PutMode mode) {
    if (buffer.size() < 2) return;
    const int width = buffer[0], height = buffer[1];
    // A buffer too short for the size it claims is left alone rather than
    // read past its end.
    if (width <= 0 || height <= 0 || buffer.size() < BufferWords(width, height)) return;
    const size_t planeBytes = RowBytes(width) / 4;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            if (!OnScreen(x + c, y + r)) continue;
            uint8_t index = 0;
            for (int plane = 0; plane < 4; ++plane) {
                size_t k = r * RowBytes(width) + plane * planeBytes + c / 8;
                if ((BufferByte(buffer, k) << (c % 8)) & 0x80) index |= 1 << plane;
            }
            uint8_t& pixel = PixelAt(x + c, y + r);
            pixel = mode == PutMode::xorPixels ? pixel ^ index : index;
        }
    }
    ScreenChanged({std::max(x, 0), std::max(y, 0), std::min(x + width - 1, screenWidth - 1),
                   std::min(y + height - 1, screenHeight - 1)});
}

void WaitRetrace() {
    Machine& pc = Pc();
    if (!pc.host) return;
    PollHost();
    double previous = pc.host->Now();
    // A clock that never moves cannot mark a retrace; give up after a
    // generous number of readings rather than hang.
    for (int reading = 0; reading < 1000000; ++reading) {
        if (InRetrace(previous)) return;
        PollHost();
        double now = pc.host->Now();
        // A reading that skipped past a whole frame has missed that frame's
        // retrace; count it as seen, whatever the clock's step.
        if (FrameNumber(now) != FrameNumber(previous)) return;
        previous = now;
    }
}

void SetPaletteRegister(int index, int red, int green, int blue) {
    if (index < 0 || index >= 16) return;
    Vga().palette[index] = {static_cast<uint8_t>(red & 63), static_cast<uint8_t>(green & 63),
                            static_cast<uint8_t>(blue & 63)};
    ++Vga().generation;  // the pixels stay as drawn: a watch holds
}
