#include "display/text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "display/adapter.h"
#include "display/drawing_data.h"
#include "display/number_list.h"
#include "display/pixel_rows.h"
#include "display/platform.h"
#include "display/rom_font.h"

namespace {

constexpr int smallGlyphs = 93;
constexpr int smallRows = 8;
constexpr int smallColumns = 6;
constexpr int largeGlyphs = 121;

using SmallFont = int16_t[94][9][7];
using LargeFont = int16_t[122][12][12];

bool Refuse(std::string& error, const std::string& cause) {
    error = cause;
    return false;
}

// A height or width read from Mainfont.pkf, or the French reason it does not
// fit the font array; `where` names the glyph for a width.
bool CheckSize(int value, const char* what, const std::string& where, std::string& error) {
    if (value < 0)
        return Refuse(error,
                      std::string(what) + " " + std::to_string(value) + " n\x82gative" + where);
    if (value > largeFontLimit) {
        return Refuse(error, std::string(what) + " " + std::to_string(value) +
                                 " sup\x82rieure \x85 " + std::to_string(largeFontLimit) + where);
    }
    return true;
}

// Rows 1..rows, each from column 1 to `columns`, of one glyph; row and
// column 0 hold no dots.
template <typename Glyph>
bool ReadDots(NumberListReader& reader, int rows, int columns, Glyph& glyph, std::string& error) {
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            int dot = 0;
            if (!reader.Next(dot)) return Refuse(error, reader.cause());
            glyph[row][column] = static_cast<int16_t>(dot);
        }
    }
    return true;
}

bool ReadLargeGlyph(NumberListReader& reader, int height, int glyph, LargeFont& font,
                    std::string& error) {
    int width = 0;
    if (!reader.Next(width)) return Refuse(error, reader.cause());
    if (!CheckSize(width, "largeur", ", glyphe " + std::to_string(glyph), error)) return false;
    font[glyph][0][0] = static_cast<int16_t>(width);
    return ReadDots(reader, height, width, font[glyph], error);
}

bool ReadSmallGlyphs(NumberListReader& reader, SmallFont& font, std::string& error) {
    for (int glyph = 1; glyph <= smallGlyphs; ++glyph) {
        if (!ReadDots(reader, smallRows, smallColumns, font[glyph], error)) return false;
    }
    return true;
}

bool ReadLargeGlyphs(NumberListReader& reader, LargeFont& font, std::string& error) {
    int height = 0;
    if (!reader.Next(height)) return Refuse(error, reader.cause());
    if (!CheckSize(height, "hauteur", "", error)) return false;
    font[0][0][0] = static_cast<int16_t>(height);
    for (int glyph = 1; glyph <= largeGlyphs; ++glyph) {
        if (!ReadLargeGlyph(reader, height, glyph, font, error)) return false;
    }
    return true;
}

// The whole file is read into a staging copy before the shared font
// changes, so that a damaged file leaves the font already loaded alone.
template <typename Font, typename GlyphReader>
bool LoadFontFile(const std::string& path, Font& shared, GlyphReader readGlyphs,
                  std::string& error) {
    std::string bytes;
    if (!ReadNumberListFile(path, bytes, error)) return false;
    NumberListReader reader(std::move(bytes));
    static Font staging;
    std::memset(staging, 0, sizeof staging);
    if (!readGlyphs(reader, staging, error)) return false;
    std::memcpy(shared, staging, sizeof staging);
    DrawingDataChanged();
    return true;
}

// A height or width as stored, kept inside the array whatever it is.
int WithinFont(int size) { return size < 0 ? 0 : (size > largeFontLimit ? largeFontLimit : size); }

int LargeHeight() { return WithinFont(Drawing().largeFont[0][0][0]); }

// Glyph of a character in the large font, 0 (the empty glyph) outside it.
int LargeGlyph(unsigned char code) {
    int glyph = code - 31;
    return glyph >= 1 && glyph <= largeGlyphs ? glyph : 0;
}

int LargeWidth(int glyph) { return glyph == 0 ? 0 : WithinFont(Drawing().largeFont[glyph][0][0]); }

bool IsBlank(char c) { return c == ' '; }

char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool LoadSmallFont(const std::string& path, std::string& error) {
    return LoadFontFile(path, Drawing().smallFont, ReadSmallGlyphs, error);
}

bool LoadLargeFont(const std::string& path, std::string& error) {
    return LoadFontFile(path, Drawing().largeFont, ReadLargeGlyphs, error);
}

void DrawSmallText(int x, int y, const std::string& text, int colour) {
    for (size_t k = 0; k < text.size(); ++k) {
        int glyph = static_cast<unsigned char>(text[k]) - 32;
        if (glyph < 1 || glyph > smallGlyphs) continue;  // no glyph, but the cell is taken
        int left = x + 6 * static_cast<int>(k);
        for (int row = 1; row <= smallRows; ++row) {
            for (int column = 1; column <= smallColumns; ++column) {
                if (Drawing().smallFont[glyph][row][column] == 1) {
                    PlotPixel(left + column - 1, y + row, colour);
                }
            }
        }
    }
    const int last = x + 6 * static_cast<int>(text.size()) - 1;
    ScreenChanged({x, y + 1, last, y + smallRows});
}

namespace {

using LargeGlyphDots = int16_t[12][12];

// A glyph of the large font as drawn: its width, and each row's ink as bits
// (column 1 in bit 0) and as a byte mask over sixteen pixels. Made again
// once the font has changed.
struct DrawnGlyph {
    uint32_t version = 0;
    int height = -1;
    int width = 0;
    uint16_t rows[12] = {};
    PixelRun masks[12] = {};
};

DrawnGlyph drawnGlyphs[largeGlyphs + 1];

[[gnu::noinline]] void MakeDrawnGlyph(DrawnGlyph& drawn, int glyph, int height) {
    drawn = DrawnGlyph{};
    drawn.version = drawingDataVersion;
    drawn.height = height;
    drawn.width = LargeWidth(glyph);
    const LargeGlyphDots& dots = Drawing().largeFont[glyph];
    for (int row = 1; row <= height; ++row) {
        for (int column = 1; column <= drawn.width; ++column) {
            if (dots[row][column] != 1) continue;
            drawn.rows[row] |= static_cast<uint16_t>(1 << (column - 1));
            drawn.masks[row][column - 1] = 0xFF;
        }
    }
}

const DrawnGlyph& GlyphAsDrawn(int glyph, int height) {
    DrawnGlyph& drawn = drawnGlyphs[glyph];
    if (drawn.version != drawingDataVersion || drawn.height != height)
        MakeDrawnGlyph(drawn, glyph, height);
    return drawn;
}

// Dot (row, column) of the glyph lands at (x + column, y + row), clipped.
void DrawClippedGlyph(int x, int y, const DrawnGlyph& drawn, int colour) {
    for (int row = 1; row <= drawn.height; ++row) {
        for (unsigned bits = drawn.rows[row]; bits != 0; bits &= bits - 1) {
            PlotPixel(x + 1 + std::countr_zero(bits), y + row, colour);
        }
    }
}

// A whole text's ink in runs of sixteen pixels, counted from the pixel
// right of x on the row below y; only the runs holding ink are kept. The
// item list draws the same captions at every visit of a level, each then a
// few masked writes instead of a dozen rows a glyph.
struct InkRun {
    int offset;
    PixelRun mask;
};

struct TextInk {
    int width = 0;       // from the first column to the last glyph's
    int runsAcross = 0;  // runs of sixteen pixels a row spans
    std::vector<InkRun> runs;
    std::vector<MaskedRun> wideRuns;  // the same ink, sixty-four pixels a run
};

constexpr size_t mostTextsKept = 256;

// An open table, kept at most half full: a look-up is one slot, or a few
// side by side, rather than a chain of nodes scattered over the heap.
struct KeptText {
    bool used = false;
    size_t hash = 0;
    std::string text;
    TextInk ink;
};

constexpr size_t textSlots = 2 * mostTextsKept;

struct KeptTexts {
    uint32_t version = 0;
    int height = -1;
    size_t count = 0;
    std::array<KeptText, textSlots> slots;
};

KeptTexts kept;

// Each row's byte masks as bits, sixty-four pixels a run.
void AddWideRuns(TextInk& ink, const uint8_t* masks, int across, int height) {
    const int rowBytes = ink.runsAcross * static_cast<int>(sizeof(PixelRun));
    for (int row = 0; row < height; ++row) {
        const uint8_t* rowMasks = masks + row * across * sizeof(PixelRun);
        for (int start = 0; start < rowBytes; start += 64) {
            uint64_t bits = 0;
            for (int k = 0; k < 64 && start + k < rowBytes; ++k) {
                if (rowMasks[start + k] != 0) bits |= uint64_t{1} << k;
            }
            if (bits != 0) ink.wideRuns.push_back({row * screenWidth + start, bits});
        }
    }
}

TextInk InkOf(const std::string& text, int height) {
    TextInk ink;
    ink.width = MeasureLargeText(text);
    ink.runsAcross = (ink.width + 15) / 16;
    // One run more, so that the last glyph's mask fits whole.
    const int across = ink.runsAcross + 1;
    std::vector<PixelRun> rows(static_cast<size_t>(across) * height);
    auto* bytes = reinterpret_cast<uint8_t*>(rows.data());
    int offset = 0;
    for (char c : text) {
        const DrawnGlyph& glyph = GlyphAsDrawn(LargeGlyph(static_cast<unsigned char>(c)), height);
        for (int row = 1; row <= height; ++row) {
            uint8_t* at = bytes + (row - 1) * across * sizeof(PixelRun) + offset;
            PixelRun held = PixelRunAt(at) | glyph.masks[row];
            std::memcpy(at, &held, sizeof held);
        }
        offset += glyph.width + 1;
    }
    const PixelRun empty{};
    for (int row = 0; row < height; ++row) {
        for (int run = 0; run < ink.runsAcross; ++run) {
            const PixelRun& mask = rows[row * across + run];
            if (std::memcmp(&mask, &empty, sizeof mask) == 0) continue;
            ink.runs.push_back(
                {row * screenWidth + run * static_cast<int>(sizeof(PixelRun)), mask});
        }
    }
    AddWideRuns(ink, bytes, across, height);
    return ink;
}

void ForgetKeptTexts(int height) {
    for (KeptText& slot : kept.slots) slot = {};
    kept.count = 0;
    kept.version = drawingDataVersion;
    kept.height = height;
}

const TextInk& KeptInk(const std::string& text, int height) {
    if (kept.version != drawingDataVersion || kept.height != height ||
        kept.count >= mostTextsKept) {
        ForgetKeptTexts(height);
    }
    const size_t hash = std::hash<std::string>{}(text);
    for (size_t at = hash % textSlots;; at = (at + 1) % textSlots) {
        KeptText& slot = kept.slots[at];
        if (slot.used && slot.hash == hash && slot.text == text) return slot.ink;
        if (slot.used) continue;
        slot = {true, hash, text, InkOf(text, height)};
        ++kept.count;
        return slot.ink;
    }
}

void BlendRuns(uint8_t* corner, const TextInk& ink, uint8_t colour) {
    if (WideStores())
        return InkMaskedRuns(corner, ink.wideRuns.data(), ink.wideRuns.size(), colour);
    const PixelRun inks = PixelRun{} + colour;
    for (const InkRun& run : ink.runs) BlendPixels(corner + run.offset, run.mask, inks);
}

}  // namespace

// A text whose runs lie wholly on the screen is blended run by run; only
// the pixels of its ink change. One at an edge is drawn glyph by glyph,
// clipped.
void DrawLargeText(int x, int y, const std::string& text, int colour) {
    const int height = LargeHeight();
    const TextInk& ink = KeptInk(text, height);
    const bool onScreen =
        y + 1 >= 0 && y + height < screenHeight && x + 1 >= 0 &&
        x + 1 + ink.runsAcross * static_cast<int>(sizeof(PixelRun)) <= screenWidth;
    if (onScreen) {
        uint8_t* corner = Pc().vga.pixels.data() + (y + 1) * screenWidth + x + 1;
        BlendRuns(corner, ink, static_cast<uint8_t>(colour & 15));
    } else {
        int left = x;
        for (char c : text) {
            const DrawnGlyph& glyph =
                GlyphAsDrawn(LargeGlyph(static_cast<unsigned char>(c)), height);
            DrawClippedGlyph(left, y, glyph, colour);
            left += glyph.width + 1;
        }
    }
    ScreenChanged({x + 1, y + 1, x + ink.width, y + height});
}

int MeasureLargeText(const std::string& text) {
    int width = -1;
    for (char c : text) width += LargeWidth(LargeGlyph(static_cast<unsigned char>(c))) + 1;
    return width;
}

int FitLargeText(const std::string& text, int maximumWidth) {
    int width = -1;
    int count = 0;
    for (char c : text) {
        width += LargeWidth(LargeGlyph(static_cast<unsigned char>(c))) + 1;
        if (width > maximumWidth) break;
        ++count;
    }
    return count;
}

void DrawRomText(int x, int y, const std::string& text, int colour) {
    for (size_t k = 0; k < text.size(); ++k) {
        const uint8_t* rows = RomGlyph(static_cast<uint8_t>(text[k]));
        if (rows == nullptr) continue;
        int left = x + 8 * static_cast<int>(k);
        // A patterned line sets only the ink pixels of the row: bit 7 of the
        // byte lands on the pattern's first bit.
        for (int d = 0; d < 16; ++d) {
            DrawLine(left, y + d, left + 7, y + d, colour, static_cast<uint16_t>(rows[d] << 8));
        }
    }
}

bool HasLargeGlyph(unsigned char code) {
    return code >= 32 && code != 127 && code <= 31 + largeGlyphs;
}

std::string Trim(const std::string& text) {
    size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) ++first;
    size_t last = text.size();
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::string ProperCase(const std::string& text) {
    std::string result = text;
    for (size_t i = 0; i < result.size(); ++i) {
        result[i] = i == 0 ? ToUpper(result[i]) : ToLower(result[i]);
    }
    return result;
}

std::string UpperCase(const std::string& text) {
    std::string result = text;
    for (char& c : result) c = ToUpper(c);
    return result;
}
