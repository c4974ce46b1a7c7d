/*
 * Checks the two hand-written font files, the three ways of drawing text, the measuring of large
 * text and the changes of case. Font files are generated in memory, written as fixtures and loaded
 * into the arrays of Drawing(), or glyphs are set there directly; drawing then reads those arrays,
 * and ChangedPixels gives what came out on the screen. Expected pixels are built as maps from
 * position to colour, so a stray pixel fails a test as surely as a missing one. Large text is kept
 * once drawn, which is why several tests change the font between two draws and clear the screen
 * with FillBox in between.
 */
#include "display/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "display/drawing_data.h"
#include "display/rom_font.h"
#include "drawn_screen.h"
#include "support/case_name.h"

namespace {

using Pixels = std::map<std::pair<int, int>, int>;

// Font.dat as written by hand: one glyph row of six values a line.
std::string SmallFontFile(const std::function<int(int, int, int)>& dot, int valueCount = 4464) {
    // The default count is a whole file: 93 glyphs * 8 rows * 6 columns = 4464 values. A smaller
    // count leaves out the last values but keeps the line ends, so the number of lines stays 744.
    std::string file;
    int written = 0;
    for (int glyph = 1; glyph <= 93; ++glyph) {
        for (int row = 1; row <= 8; ++row) {
            for (int column = 1; column <= 6 && written < valueCount; ++column, ++written) {
                file += std::to_string(dot(glyph, row, column)) + (column < 6 ? "," : "");
            }
            file += "\r\n";
        }
    }
    return file;
}

// Mainfont.pkf: the height, then each glyph's width and its rows.
std::string LargeFontFile(int height, const std::function<int(int)>& width,
                          const std::function<int(int, int, int)>& dot, int glyphCount = 121) {
    // Unlike the small font's rows, these end with a comma after the last value. A glyph of width
    // 0 still has its row lines, empty ones, so each glyph takes 1 + height lines.
    std::string file = std::to_string(height) + "\r\n";
    for (int glyph = 1; glyph <= glyphCount; ++glyph) {
        file += std::to_string(width(glyph)) + "\r\n";
        for (int row = 1; row <= height; ++row) {
            for (int column = 1; column <= width(glyph); ++column) {
                file += std::to_string(dot(glyph, row, column)) + ",";
            }
            file += "\r\n";
        }
    }
    return file;
}

// Gives 0, 1 and 2, so a loader that kept just ink or no ink would be noticed, and the product
// makes neighbouring rows and columns differ.
int PatternDot(int glyph, int row, int column) { return (glyph + row * column) % 3; }

int PatternWidth(int glyph) { return glyph % 12; }  // 0 to 11, width 0 included

class FontFileTest : public DrawnScreenTest {};

TEST_F(FontFileTest, SmallFontFillsEveryGlyphRowAndColumn) {
    WriteFixture("Font.dat", SmallFontFile(PatternDot) + "5,5,5\r\n");  // the tail is not read
    ASSERT_TRUE(LoadSmallFont("Font.dat", loadCause)) << loadCause;
    for (int glyph = 0; glyph <= 93; ++glyph) {
        for (int row = 0; row <= 8; ++row) {
            for (int column = 0; column <= 6; ++column) {
                // Glyphs, rows and columns count from 1; the entries at index 0 are not in the
                // file and must stay 0.
                int expected = glyph && row && column ? PatternDot(glyph, row, column) : 0;
                ASSERT_EQ(Drawing().smallFont[glyph][row][column], expected) << glyph << " " << row;
            }
        }
    }
}

TEST_F(FontFileTest, LargeFontHoldsHeightWidthsAndDots) {
    WriteFixture("Mainfont.pkf", LargeFontFile(11, PatternWidth, PatternDot));
    ASSERT_TRUE(LoadLargeFont("Mainfont.pkf", loadCause)) << loadCause;
    // The spare entries at index 0 hold the sizes: the height in [0][0][0], each glyph's width in
    // [glyph][0][0].
    EXPECT_EQ(Drawing().largeFont[0][0][0], 11);
    for (int glyph = 1; glyph <= 121; ++glyph) {
        ASSERT_EQ(Drawing().largeFont[glyph][0][0], PatternWidth(glyph));
        for (int row = 1; row <= 11; ++row) {
            for (int column = 1; column <= 11; ++column) {
                // Columns beyond a glyph's width must read 0: glyph 14 has width 2, so its columns
                // 3 to 11 are empty.
                int expected = column <= PatternWidth(glyph) ? PatternDot(glyph, row, column) : 0;
                ASSERT_EQ(Drawing().largeFont[glyph][row][column], expected) << glyph;
            }
        }
    }
}

struct FontRefusal {
    const char* label;
    bool large;
    std::string bytes;  // empty: no file at all
    // The exact message, in code page 437: \x82 is é and \x85 is à.
    std::string cause;
};

// Lets GoogleTest print a failing case by its label instead of dumping the whole font file.
void PrintTo(const FontRefusal& c, std::ostream* out) { *out << c.label; }

class FontRefusalTest : public DrawnScreenTest,
                        public ::testing::WithParamInterface<FontRefusal> {};

TEST_P(FontRefusalTest, RefusesAndLeavesBothFontsAsTheyWere) {
    const FontRefusal& c = GetParam();
    // Marks in every glyph of both fonts, so that a refused load that had cleared or partly filled
    // either array would show.
    for (auto& glyph : Drawing().smallFont) glyph[2][3] = 4;
    for (auto& glyph : Drawing().largeFont) glyph[1][1] = 9;
    // These must have the dimensions of the arrays in Drawing(), because their sizes set how many
    // bytes are copied and compared.
    int16_t smallBefore[94][9][7];
    int16_t largeBefore[122][12][12];
    std::memcpy(smallBefore, Drawing().smallFont, sizeof smallBefore);
    std::memcpy(largeBefore, Drawing().largeFont, sizeof largeBefore);
    const char* name = c.large ? "Mainfont.pkf" : "Font.dat";
    if (!c.bytes.empty()) WriteFixture(name, c.bytes);

    bool loaded = c.large ? LoadLargeFont(name, loadCause) : LoadSmallFont(name, loadCause);

    EXPECT_FALSE(loaded);
    EXPECT_EQ(loadCause, c.cause);
    EXPECT_EQ(std::memcmp(smallBefore, Drawing().smallFont, sizeof smallBefore), 0);
    EXPECT_EQ(std::memcmp(largeBefore, Drawing().largeFont, sizeof largeBefore), 0);
}

int Ink(int, int, int) { return 1; }
int WidthFour(int) { return 4; }

// Line numbers in the messages count from 1. One value short, the small file runs out in its last
// line, 93 * 8 = 744. With a glyph missing, the large file ends after 1 height line and 120 * 3
// glyph lines, 361. The negative width stands in the last glyph, 121, so 120 good glyphs have been
// read by then and still none may reach the font.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontRefusalTest,
    ::testing::Values(FontRefusal{"SmallMissing", false, "", "fichier introuvable"},
                      FontRefusal{"SmallOneValueShort", false, SmallFontFile(Ink, 4463),
                                  "fin de fichier inattendue, ligne 744"},
                      FontRefusal{"SmallNotANumber", false, "1,1,1,0,0,0\r\n1,o,1,0,0,0\r\n",
                                  "nombre attendu, ligne 2"},
                      FontRefusal{"LargeMissing", true, "", "fichier introuvable"},
                      FontRefusal{"LargeTooHigh", true, LargeFontFile(12, WidthFour, Ink),
                                  "hauteur 12 sup\x82rieure \x85 11"},
                      FontRefusal{"LargeNegativeHeight", true, "-1\r\n", "hauteur -1 n\x82gative"},
                      FontRefusal{"LargeTooWide", true,
                                  LargeFontFile(
                                      2, [](int g) { return g == 5 ? 14 : 3; }, Ink),
                                  "largeur 14 sup\x82rieure \x85 11, glyphe 5"},
                      FontRefusal{"LargeNegativeWidth", true,
                                  LargeFontFile(
                                      2, [](int g) { return g == 121 ? -3 : 1; }, Ink),
                                  "largeur -3 n\x82gative, glyphe 121"},
                      // 120 glyphs of height 2, each a width line and two row lines
                      FontRefusal{"LargeGlyphMissing", true, LargeFontFile(2, WidthFour, Ink, 120),
                                  "fin de fichier inattendue, ligne 361"}),
    [](const auto& info) { return std::string(info.param.label); });

// The small glyphs of '!', 'A' and '}' (the ends of the range and one between)
// get ink everywhere but row 1, column 1, which holds 2: only 1 is ink.
void SetSmallGlyphs() {
    // A small glyph's index is its character code less 32: '!' is 33 - 32 = 1, 'A' is 33 and '}'
    // is 93.
    for (int glyph : {1, 33, 93}) {
        for (int row = 1; row <= 8; ++row) {
            for (int column = 1; column <= 6; ++column) Drawing().smallFont[glyph][row][column] = 1;
        }
        Drawing().smallFont[glyph][1][1] = 2;
    }
}

struct SmallTextCase {
    std::string text;
    std::vector<int> inkCells;  // the 6-pixel cells that show a glyph
};

class SmallTextTest : public DrawnScreenTest,
                      public ::testing::WithParamInterface<SmallTextCase> {};

TEST_P(SmallTextTest, InkCellsFollowEverySixPixels) {
    SetSmallGlyphs();
    DrawSmallText(10, 20, GetParam().text, 14);
    Pixels expected;
    for (int cell : GetParam().inkCells) {
        // Glyph row 1 is drawn one pixel below the given y, so y = 20 fills 21 to 28, but column 1
        // falls on the given x itself.
        for (int y = 21; y <= 28; ++y) {
            for (int x = 10 + 6 * cell; x < 16 + 6 * cell; ++x) expected[{x, y}] = 14;
        }
        // The dot holding 2 stays unpainted.
        expected.erase({10 + 6 * cell, 21});
    }
    EXPECT_EQ(ChangedPixels(), expected);
}

// A character without a glyph still takes its six pixels: '~' would be index 94, past the last, so
// the second 'A' of "A~A" starts at 10 + 12 = 22. In the third case four such characters put 'A'
// in cell 4; its literal is split because "\x7FA" would be read as one escape.
INSTANTIATE_TEST_SUITE_P(Cases, SmallTextTest,
                         ::testing::Values(SmallTextCase{"A~A", {0, 2}},  // the tilde has no glyph
                                           SmallTextCase{"!}", {0, 1}},
                                           SmallTextCase{"\x01 \xC8\x7F"
                                                         "A",
                                                         {4}},
                                           SmallTextCase{"~", {}}),
                         [](const auto& info) { return CaseName(info.param.text, info.index); });

// Large font of height 3: 'a' two columns of ink, 'b' five, 'i' one, and é
// (glyph 99) a diagonal of three.
class LargeTextTest : public DrawnScreenTest {
protected:
    void SetUp() override {
        // The base class prepares the drawing state first; the glyphs are written over it.
        DrawnScreenTest::SetUp();
        Drawing().largeFont[0][0][0] = 3;
        SetGlyph('a', 2);
        SetGlyph('b', 5);
        SetGlyph('i', 1);
        Drawing().largeFont[99][0][0] = 3;
        for (int d = 1; d <= 3; ++d) Drawing().largeFont[99][d][d] = 1;
        Drawing().largeFont['a' - 31][1][3] = 1;  // beyond the width: never drawn
    }
    // A large glyph's index is the character code less 31, so 'a' is 97 - 31 = 66 and é, 0x82, is
    // 130 - 31 = 99.
    static void SetGlyph(char c, int width) {
        Drawing().largeFont[c - 31][0][0] = static_cast<int16_t>(width);
        for (int row = 1; row <= 3; ++row) {
            for (int column = 1; column <= width; ++column)
                Drawing().largeFont[c - 31][row][column] = 1;
        }
    }
    // Both ends are included, and the colour is the 12 that most callers draw in; a test in
    // another colour recolours the map afterwards.
    static void AddBlock(Pixels& pixels, int left, int right, int top, int bottom) {
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) pixels[{x, y}] = 12;
        }
    }
};

TEST_F(LargeTextTest, EAcuteDrawsGlyph99FromTheFirstInkColumnAndRow) {
    DrawLargeText(50, 60, "\x82", 12);
    // Dot (row d, column d) lands at (x + d, y + d), so nothing falls on the given x or y itself,
    // whereas small text starts right at x.
    EXPECT_EQ(ChangedPixels(), (Pixels{{{51, 61}, 12}, {{52, 62}, 12}, {{53, 63}, 12}}));
}

TEST_F(LargeTextTest, GlyphsAreSeparatedByOneBlankColumn) {
    DrawLargeText(100, 200, "a\x82", 12);
    Pixels expected;
    AddBlock(expected, 101, 102, 201, 203);
    // The next glyph starts from 100 + 2 + 1 = 103, and its first column is one further, at 104;
    // column 103 stays blank.
    for (int d = 1; d <= 3; ++d) expected[{103 + d, 200 + d}] = 12;
    EXPECT_EQ(ChangedPixels(), expected);
}

TEST_F(LargeTextTest, CharactersOutsideTheFontAddOnlyTheGap) {
    // 0x1F gives index 0 and 0x99 gives 122, just outside 1 to 121 at either end. Each counts as
    // width 0 plus the gap of 1, so the second 'a' starts from 100 + 3 + 1 + 1 = 105 and inks 106
    // and 107.
    DrawLargeText(100, 200,
                  "a\x1F\x99"
                  "a",
                  12);
    Pixels expected;
    AddBlock(expected, 101, 102, 201, 203);
    AddBlock(expected, 106, 107, 201, 203);
    EXPECT_EQ(ChangedPixels(), expected);
}

TEST_F(LargeTextTest, AGlyphChangedAfterItWasDrawnIsDrawnAsItIsNow) {
    DrawLargeText(100, 200, "a", 12);
    FillBox(0, 0, 639, 479, background);
    Drawing().largeFont['a' - 31][0][0] = 1;
    Drawing().largeFont['a' - 31][2][1] = 0;
    // Needed after writing to the glyphs directly: the text has been kept as drawn, and this call
    // tells the drawing code that its data is out of date. Loading a font or resetting the machine
    // needs no such call from here.
    DrawingDataChanged();
    DrawLargeText(100, 200, "a", 12);
    EXPECT_EQ(ChangedPixels(), (Pixels{{{101, 201}, 12}, {{101, 203}, 12}}));
}

TEST_F(LargeTextTest, AFontLoadedOrResetAfterADrawIsDrawnAsItIsNow) {
    DrawLargeText(100, 200, "a", 12);
    FillBox(0, 0, 639, 479, background);
    WriteFixture("Mainfont.pkf", LargeFontFile(3, WidthFour, Ink));
    ASSERT_TRUE(LoadLargeFont("Mainfont.pkf", loadCause)) << loadCause;
    DrawLargeText(100, 200, "a", 12);
    Pixels expected;
    // The loaded 'a' is four columns wide instead of two, so ink up to 104 proves the new font is
    // in use.
    AddBlock(expected, 101, 104, 201, 203);
    EXPECT_EQ(ChangedPixels(), expected);
    ResetMachine(&host, drive);  // the fonts empty again, but for the height
    // With a height of 0 nothing would be drawn in any case; setting it to 3 leaves the emptied
    // glyphs as the sole reason for a blank screen.
    Drawing().largeFont[0][0][0] = 3;
    SetGraphicsMode();
    FillBox(0, 0, 639, 479, background);
    DrawLargeText(100, 200, "a", 12);
    EXPECT_TRUE(ChangedPixels().empty());
}

// A text is kept as drawn, to be drawn again: in another colour, after
// hundreds of other texts, and at another font height, it shows as drawn
// afresh.
TEST_F(LargeTextTest, ATextDrawnBeforeShowsAsDrawnAfresh) {
    DrawLargeText(100, 200, "ab", 12);
    FillBox(0, 0, 639, 479, background);
    DrawLargeText(100, 200, "ab", 5);
    Pixels expected;
    AddBlock(expected, 101, 102, 201, 203);
    AddBlock(expected, 104, 108, 201, 203);
    // AddBlock fills in 12, while this draw used 5: a kept text must not bring its old colour
    // along.
    for (auto& pixel : expected) pixel.second = 5;
    EXPECT_EQ(ChangedPixels(), expected) << "another colour";

    // 600 different texts, to push "ab" out of whatever limited store is kept, or to collide with
    // it there.
    for (int k = 0; k < 600; ++k) DrawLargeText(10, 10, "b" + std::to_string(k), 12);
    FillBox(0, 0, 639, 479, background);
    DrawLargeText(100, 200, "ab", 5);
    EXPECT_EQ(ChangedPixels(), expected) << "after many others";

    // No DrawingDataChanged here, unlike after a change to the dots: the draw itself has to notice
    // the new height.
    Drawing().largeFont[0][0][0] = 2;
    FillBox(0, 0, 639, 479, background);
    DrawLargeText(100, 200, "ab", 5);
    // The third row goes. Column 103 is the gap and has no entry, and erasing a missing key does
    // nothing.
    for (int x = 101; x <= 108; ++x) expected.erase({x, 203});
    EXPECT_EQ(ChangedPixels(), expected) << "a lower font";
}

// 'b' (five columns, three rows) where its dots, or the sixteen-pixel rows
// they are drawn in, meet an edge of the screen: only what lies on it shows.
struct EdgeCase {
    const char* label;
    int x, y;
};

class LargeTextEdgeTest : public LargeTextTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(LargeTextEdgeTest, ShowsOnlyTheDotsOnTheScreen) {
    const EdgeCase& c = GetParam();
    DrawLargeText(c.x, c.y, "b", 12);
    Pixels expected;
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 5; ++column) {
            int x = c.x + column, y = c.y + row;
            // Dots off the screen must vanish, not wrap to a neighbouring row: from x = 636 the
            // columns are 637 to 641, and just 637 to 639 are expected.
            if (x >= 0 && x < 640 && y >= 0 && y < 480) expected[{x, y}] = 12;
        }
    }
    EXPECT_EQ(ChangedPixels(), expected);
}

// From x = 632 the five dots end at 637, on the screen, but sixteen pixels from 633 would pass the
// edge. On the last row this matters most: from x = 623 sixteen pixels cover 624 to 639 and end
// with the screen, while from 625 they would reach 641, past its last pixel. At the top, y = -2
// puts the rows at -1, 0 and 1, so two show; at the bottom, y = 477 also leaves two, 478 and 479.
INSTANTIATE_TEST_SUITE_P(
    Cases, LargeTextEdgeTest,
    ::testing::Values(EdgeCase{"Inside", 300, 200}, EdgeCase{"WordPastTheRight", 632, 200},
                      EdgeCase{"DotsPastTheRight", 636, 200}, EdgeCase{"PastTheLeft", -3, 200},
                      EdgeCase{"PastTheTop", 300, -2}, EdgeCase{"PastTheBottom", 300, 477},
                      EdgeCase{"LastRowsRowFilledToItsEnd", 623, 476},
                      EdgeCase{"LastRowsSixteenPastTheEnd", 625, 476}),
    [](const auto& info) { return std::string(info.param.label); });

struct MeasureCase {
    std::string text;
    int width;
};

class MeasureLargeTextTest : public LargeTextTest,
                             public ::testing::WithParamInterface<MeasureCase> {};

// The width is the sum of each glyph's width plus 1, less 1 for the gap after the last. So "ab" is
// 3 + 6 - 1 = 8, a lone character without a glyph is 0 + 1 - 1 = 0, and the empty text comes to
// -1, which callers must expect.
TEST_P(MeasureLargeTextTest, SumsWidthsAndGaps) {
    EXPECT_EQ(MeasureLargeText(GetParam().text), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeasureLargeTextTest,
                         ::testing::Values(MeasureCase{"", -1}, MeasureCase{"a", 2},
                                           MeasureCase{"ab", 8}, MeasureCase{"\x82", 3},
                                           MeasureCase{"\x01", 0},
                                           MeasureCase{"a\x01"
                                                       "a",
                                                       6}),
                         [](const auto& info) { return CaseName(info.param.text, info.index); });

struct FitCase {
    std::string text;
    int maximum;
    // A count of characters, not a width in pixels.
    int fitting;
};

class FitLargeTextTest : public LargeTextTest, public ::testing::WithParamInterface<FitCase> {};

// The count stops at the first character that does not fit: "bi" needs 5 + 1 + 1 = 7, so a maximum
// of 6 gives 1. A negative maximum gives 0.
TEST_P(FitLargeTextTest, CountsTheLeadingCharactersThatFit) {
    EXPECT_EQ(FitLargeText(GetParam().text, GetParam().maximum), GetParam().fitting);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitLargeTextTest,
    ::testing::Values(FitCase{"ab", 1, 0},                         // not even the first
                      FitCase{"ab", 7, 1},                         // one short of both
                      FitCase{"ab", 8, 2},                         // exactly the full width
                      FitCase{"ab", 300, 2}, FitCase{"bi", 6, 1},  // the i alone would fit
                      FitCase{"", 0, 0}, FitCase{"a", -1, 0}),
    [](const auto& info) {
        // The maximum is part of the name because "ab" comes back with several maxima.
        return CaseName(info.param.text + " in " + std::to_string(info.param.maximum), info.index);
    });

class RomTextTest : public DrawnScreenTest {
protected:
    void SetUp() override {
        DrawnScreenTest::SetUp();
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so the tests never draw with
        // a font that failed to load.
        ASSERT_TRUE(LoadRomFont(defaultRomFontPath, error)) << error;
    }
};

TEST_F(RomTextTest, SetsOnlyTheInkOfEachEightBySixteenCell) {
    const uint8_t* a = RomGlyph('A');
    const uint8_t* z = RomGlyph('z');
    ASSERT_NE(a, nullptr);
    ASSERT_NE(z, nullptr);
    // Were the glyph blank, the expected map would lose the ink of 'A' and the comparison would
    // prove little.
    ASSERT_NE(std::memcmp(a, std::string(16, '\0').data(), 16), 0) << "the ROM set has no ink";
    DrawRomText(300, 100, "A z", 1);
    Pixels expected;
    for (int d = 0; d < 16; ++d) {
        for (int i = 0; i < 8; ++i) {
            // Each byte is one row of eight pixels, the highest bit leftmost. Here the cell starts
            // at the given x and y, with no offset of one, and 'z' is two cells on: 300 + 16 =
            // 316.
            if (a[d] & (0x80 >> i)) expected[{300 + i, 100 + d}] = 1;
            if (z[d] & (0x80 >> i)) expected[{316 + i, 100 + d}] = 1;
        }
    }
    EXPECT_EQ(ChangedPixels(), expected);
}

// Bits that are 0 must not be painted in any background colour, or the blank cells would show up
// as changed pixels.
TEST_F(RomTextTest, BlankCharacterChangesNothing) {
    DrawRomText(0, 0, "   ", 15);
    EXPECT_TRUE(ChangedPixels().empty());
}

struct CaseChange {
    std::string text;
    std::string trimmed;
    std::string properCase;
    std::string upperCase;
};

class TextCaseTest : public ::testing::TestWithParam<CaseChange> {};

// Accented letters of code page 437 pass through both case changes as they are: 0x82 is not raised
// and 0x90 is not lowered.
TEST_P(TextCaseTest, TrimsAndChangesOnlyTheLettersAToZ) {
    const CaseChange& c = GetParam();
    EXPECT_EQ(Trim(c.text), c.trimmed);
    EXPECT_EQ(ProperCase(c.text), c.properCase);
    EXPECT_EQ(UpperCase(c.text), c.upperCase);
}

// Trim takes spaces from both ends but leaves a tab. ProperCase lowers the letters after the first
// character and does not look for the first letter: in "  jeux  " the first character is a space,
// so the j stays small.
INSTANTIATE_TEST_SUITE_P(Cases, TextCaseTest,
                         ::testing::Values(CaseChange{"MICRO EDITOR 5", "MICRO EDITOR 5",
                                                      "Micro editor 5", "MICRO EDITOR 5"},
                                           CaseChange{"  jeux  ", "jeux", "  jeux  ", "  JEUX  "},
                                           CaseChange{"\x82t\x82 \x90T\x90", "\x82t\x82 \x90T\x90",
                                                      "\x82t\x82 \x90t\x90", "\x82T\x82 \x90T\x90"},
                                           CaseChange{"\tz ", "\tz", "\tz ", "\tZ "},
                                           CaseChange{"", "", "", ""},
                                           CaseChange{"   ", "", "   ", "   "}),
                         [](const auto& info) { return CaseName(info.param.text, info.index); });

}  // namespace
