/*
 * Draws arrows and separator lines on a screen of one background colour and compares the changed
 * pixels with a picture or rule spelt out here. Whole maps of position and colour are compared, so
 * a missing pixel, a stray one and a wrong colour fail alike. Arrow pictures are rows of
 * characters placed relative to an anchor, which Expected turns into such a map. A pixel drawn in
 * the background colour can't be told from an untouched one, so no picture may rely on colour 7.
 */
#include "display/glyph.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "drawn_screen.h"
#include "support/case_name.h"

namespace {

using Pixels = std::map<std::pair<int, int>, int>;

// Far enough from the edges: the pictures reach from 6 pixels before the anchor to 14 past it, so
// nothing is clipped.
constexpr int anchorX = 100;
constexpr int anchorY = 100;
// Differs from the background and from the colours in the large arrows, so the caller's colour
// can't be mistaken for a fixed one.
constexpr int callerColour = 14;

struct GlyphPicture {
    const char* label;
    int code;
    // For SmallUp both are -3, so the mark in column 3 of row 0 stands for pixel (100 - 3 + 3, 100
    // - 3 + 0), that is (100, 97).
    int left, top;  // of the picture, relative to the anchor
    std::vector<std::string> rows;
};

// Googletest finds this by argument-dependent lookup and prints the label in a failure instead of
// the object's bytes.
void PrintTo(const GlyphPicture& c, std::ostream* out) { *out << c.label; }

// '.' untouched, '#' the caller's colour, 'B' colour 11, digits that colour.
Pixels Expected(const GlyphPicture& picture) {
    Pixels pixels;
    for (size_t r = 0; r < picture.rows.size(); ++r) {
        for (size_t c = 0; c < picture.rows[r].size(); ++c) {
            char mark = picture.rows[r][c];
            if (mark == '.') continue;
            // Colour 11 needs a letter because one character stands for one pixel; '9' - '0' gives
            // 9.
            int colour = mark == '#' ? callerColour : mark == 'B' ? 11 : mark - '0';
            pixels[{anchorX + picture.left + static_cast<int>(c),
                    anchorY + picture.top + static_cast<int>(r)}] = colour;
        }
    }
    return pixels;
}

class GlyphShapeTest : public DrawnScreenTest,
                       public ::testing::WithParamInterface<GlyphPicture> {};

TEST_P(GlyphShapeTest, DrawsExactlyItsPicture) {
    DrawGlyph(anchorX, anchorY, GetParam().code, callerColour);
    EXPECT_EQ(ChangedPixels(), Expected(GetParam()));
}

// Opposite signs give opposite directions. The large arrows are shaded, not mirrored, so each is
// drawn out in full. The last three codes have no rows and must leave the screen untouched. Labels
// become test names, so they have to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, GlyphShapeTest,
    ::testing::Values(
        GlyphPicture{"SmallUp", 2, -3, -3, {"...#...", "..###..", ".#####.", "#######"}},
        GlyphPicture{"SmallDown", -2, -3, 0, {"#######", ".#####.", "..###..", "...#..."}},
        GlyphPicture{
            "SmallRight", 11, 0, -3, {"#...", "##..", "###.", "####", "###.", "##..", "#..."}},
        GlyphPicture{
            "SmallLeft", -11, -3, -3, {"...#", "..##", ".###", "####", ".###", "..##", "...#"}},
        GlyphPicture{"LargeLeft",
                     -1,
                     0,
                     -6,
                     {"......1........", ".....91........", "....9B1........", "...9BB1........",
                      "..9B3B199999991", ".9B33BBBBBBBB91", "1B3333333333391", ".19339999999991",
                      "..1939111111111", "...1991........", "....191........", ".....11........",
                      "......1........"}},
        GlyphPicture{"LargeRight",
                     1,
                     0,
                     -6,
                     {".......9......", ".......91.....", ".......9B1....", ".......9BB1...",
                      "99999999B3B1..", "9BBBBBBBB33B1.", "93333333333391", "9999999993391.",
                      "111111119391..", ".......1991...", ".......191....", ".......11.....",
                      ".......1......"}},
        GlyphPicture{
            "LargeUp",
            22,
            -6,
            0,
            {"......1......", ".....191.....", "....1B391....", "...1B33391...", "..1B3333391..",
             ".1BBB3399991.", "9999B33911111", "...9B3391....", "...9B3391....", "...9B3391....",
             "...9B3391....", "...9B3391....", "...9B3391....", "...999991...."}},
        GlyphPicture{
            "LargeDown",
            -22,
            -6,
            0,
            {"...199999....", "...1933B9....", "...1933B9....", "...1933B9....", "...1933B9....",
             "...1933B9....", "...1933B9....", "1111933B99999", ".199933BBBB1.", "..1933333B1..",
             "...19333B1...", "....193B1....", ".....191.....", "......1......"}},
        GlyphPicture{"UnknownCode", 3, 0, 0, {}}, GlyphPicture{"CodeZero", 0, 0, 0, {}},
        GlyphPicture{"CodeTwelve", -12, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.label); });

class LargeArrowTest : public DrawnScreenTest {};

TEST_F(LargeArrowTest, IgnoresTheColourArgument) {
    for (int code : {1, -1, 22, -22}) {
        // Refilled before each drawing, or the second map would also contain the first arrow's
        // pixels.
        FillBox(0, 0, 639, 479, background);
        DrawGlyph(50, 50, code, 0);
        Pixels withBlack = ChangedPixels();
        FillBox(0, 0, 639, 479, background);
        DrawGlyph(50, 50, code, 15);
        EXPECT_EQ(ChangedPixels(), withBlack) << code;
        // Without this, two drawings that set nothing would compare equal and pass.
        EXPECT_FALSE(withBlack.empty()) << code;
    }
}

struct SeparatorCase {
    int style;
    int upper, lower;  // 0 when nothing is drawn
};

class SeparatorTest : public DrawnScreenTest,
                      public ::testing::WithParamInterface<SeparatorCase> {};

TEST_P(SeparatorTest, TwoRowsInTheStyleColours) {
    const SeparatorCase& c = GetParam();
    // The length counts steps beyond the first column: 0 still draws one column, and 5 draws x
    // from 10 to 15, six columns.
    for (int length : {0, 5}) {
        FillBox(0, 0, 639, 479, background);
        DrawSeparator(10, 20, length, c.style);
        Pixels expected;
        // Upper colour 0 leaves the expected map empty, so the lower one is then ignored.
        if (c.upper != 0) {
            for (int x = 10; x <= 10 + length; ++x) {
                expected[{x, 20}] = c.upper;
                expected[{x, 21}] = c.lower;
            }
        }
        EXPECT_EQ(ChangedPixels(), expected) << "length " << length;
    }
}

// Styles come in pairs with the two colours swapped: 1 is 8 over 15, 2 is 15 over 8. Styles on
// either side of 1 to 6 draw nothing.
INSTANTIATE_TEST_SUITE_P(
    Styles, SeparatorTest,
    ::testing::Values(SeparatorCase{1, 8, 15}, SeparatorCase{2, 15, 8}, SeparatorCase{3, 11, 1},
                      SeparatorCase{4, 1, 11}, SeparatorCase{5, 12, 4}, SeparatorCase{6, 4, 12},
                      SeparatorCase{0, 0, 0}, SeparatorCase{7, 0, 0}, SeparatorCase{-1, 0, 0}),
    [](const auto& info) {
        // "style -1" has a space and a minus sign, which googletest refuses in a name, so the text
        // passes through CaseName together with the index.
        return CaseName("style " + std::to_string(info.param.style), info.index);
    });

}  // namespace
