#include "widgets/frame.h"

#include <gtest/gtest.h>

#include "core/shared_state.h"
#include "display/drawing_data.h"
#include "display/platform.h"
#include "support/scripted_host.h"
#include "support/test_support.h"
#include "tiny_fonts.h"

namespace {

constexpr int background = 5;  // no style draws in this colour

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartOnHost(host);
        FillBox(0, 0, screenWidth - 1, screenHeight - 1, background);
    }
    static int CountNot(int colour) {
        int count = 0;
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) count += GetPixel(x, y) != colour;
        }
        return count;
    }
    static int Count(int colour, int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) count += GetPixel(x, y) == colour;
        }
        return count;
    }
    // The leftmost pixel of the colour in a row range, or -1.
    static int FirstColumnOf(int colour, int top, int bottom) {
        for (int x = 0; x < screenWidth; ++x) {
            for (int y = top; y <= bottom; ++y) {
                if (GetPixel(x, y) == colour) return x;
            }
        }
        return -1;
    }
    ScriptedHost host;
};

TEST(NearestTest, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, int> cases[] = {{2.5, 2},   {3.5, 4},   {118.5, 118}, {0.5, 0},
                                            {-0.5, 0},  {-1.5, -2}, {2.4, 2},     {2.6, 3},
                                            {-2.6, -3}, {7.0, 7},   {-2.5, -2},   {-3.5, -4},
                                            {-7.0, -7}, {2.25, 2},  {-2.75, -3}};
    for (auto [value, expected] : cases) EXPECT_EQ(nearest(value), expected) << value;
}

// Box L 100, R 140, T 130, B 150 in every case.
struct StyleCase {
    int style;
    int fill;
    int changed;  // pixels that no longer show the background
    int probeX, probeY, probeColour;
};

TEST_F(FrameTest, StylesPaintTheirPixels) {
    const StyleCase cases[] = {
        {-61, 0, 232, 100, 130, 15},  // two bevel rings, interior left alone
        {-61, 7, 232 + 37 * 17, 120, 140, 7},
        {-63, 7, 232, 140, 150, 15},      // sunken: lit bottom-right, never filled
        {-60, 0, 232 + 128, 99, 129, 0},  // plus the black ring
        {0, 0, 232 + 46, 105, 147, 3},    // plus dots in the panel colour
        {-3, 0, 232 + 128 + 46, 105, 133, 0},
        {100, 0, 232 + 128 + 46, 136, 134, 7},
        {2, 0, 122, 100, 129, 15},  // the top line lies one row above T
        {3, 0, 122 + 39 * 20, 120, 140, 0},
        {-11, 0, 41 * 21, 140, 150, 1},
        {-13, 0, 21, 140, 152, 0},         // dots under the box only
        {77, 0, 0, 120, 140, background},  // no such style
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.style);
        SetUp();
        int captionColour = 0;
        DrawFrame(100, 150, 40, 20, c.style, c.fill, "", captionColour, 0);
        EXPECT_EQ(CountNot(background), c.changed);
        EXPECT_EQ(GetPixel(c.probeX, c.probeY), c.probeColour);
    }
}

TEST_F(FrameTest, ZeroFillLeavesMostInteriorsAlone) {
    for (int style : {-61, -64, -60, 0, 100, -3, 2, 4, -4, -82}) {
        SetUp();
        DrawFrame(100, 150, 40, 20, style, 0, "", 0, 0);
        EXPECT_EQ(GetPixel(120, 140), background) << style;
    }
    for (int style : {1, 3, -1, -10, -122}) {
        SetUp();
        DrawFrame(100, 150, 40, 20, style, 0, "", 0, 0);
        EXPECT_EQ(GetPixel(120, 140), 0) << style;
    }
}

TEST_F(FrameTest, UnderlineDotsEverySecondColumn) {
    for (auto [width, dots] : {std::pair{200, 101}, {199, 100}, {0, 1}}) {
        SetUp();
        DrawFrame(100, 150, width, 20, -13, 0, "", 4, 0);
        EXPECT_EQ(Count(4, 0, 152, screenWidth - 1, 152), dots) << width;
        EXPECT_EQ(CountNot(background), dots) << width;
    }
}

TEST_F(FrameTest, StyleZeroTakesItsRingFromTwoRowsBelow) {
    DrawLine(0, 151, screenWidth - 1, 151, 6);
    DrawLine(0, 152, screenWidth - 1, 152, 2);
    DrawFrame(100, 150, 40, 20, 0, 0, "", 0, 0);
    EXPECT_EQ(GetPixel(99, 129), 2);
    EXPECT_EQ(GetPixel(141, 140), 2);
    DrawFrame(300, 150, 40, 20, 4, 0, "", 0, 0);  // the others read one row below
    EXPECT_EQ(GetPixel(299, 129), 6);
}

TEST_F(FrameTest, EraseRestoresTheBackgroundAroundTheBox) {
    DrawFrame(100, 150, 40, 20, -61, 7, "Ok", 0, 0);
    DrawFrame(100, 150, 40, 20, 6, 0, "", 0, 0);
    EXPECT_EQ(CountNot(background), 0);
}

TEST_F(FrameTest, NothingForAFlatBoxOrAPlainRowDuringAnItemCommand) {
    DrawFrame(100, 150, 40, 0, -61, 7, "Ok", 0, 0);
    DrawFrame(100, 150, 40, -3, -13, 7, "Ok", 0, 0);
    state.itemAction = 2;
    DrawFrame(100, 150, 40, 20, -12, 7, "Ok", 0, 0);
    EXPECT_EQ(CountNot(background), 0);
}

class CaptionTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        std::string drive = MakeScratchDir("drive");
        StartOnHost(host, drive);
        FillBox(0, 0, screenWidth - 1, screenHeight - 1, background);
        LoadTinyFonts(drive);
    }
};

TEST_F(CaptionTest, CentredCaptionRoundsHalvesToEven) {
    // "Ok" is 11 wide: origin (nearest(118.5), 184); the first dot one further on.
    DrawFrame(100, 200, 50, 20, -61, 7, "Ok", 4, 0);
    EXPECT_EQ(Count(4, 0, 0, screenWidth - 1, screenHeight - 1), 2);
    EXPECT_EQ(GetPixel(119, 185), 4);
    EXPECT_EQ(GetPixel(125, 185), 4);
}

TEST_F(CaptionTest, PressedLookMovesTheCaptionOneRightAndOneDown) {
    DrawFrame(100, 200, 50, 20, 1, 7, "Ok", 4, 0);
    EXPECT_EQ(GetPixel(121, 186), 4);  // origin (nearest(119.5), 185)
}

TEST_F(CaptionTest, LongCaptionIsShortenedAndWrittenBack) {
    std::string caption = "Ajouter aux favoris";
    DrawFrame(100, 200, 100, 20, -61, 7, caption, 4, 0);
    EXPECT_EQ(caption, "Ajouter aux favor...");
    EXPECT_EQ(Count(4, 0, 0, screenWidth - 1, screenHeight - 1), 20);

    std::string tiny = "ABC";  // too narrow for any character: only the dots
    DrawFrame(300, 200, 10, 20, -61, 7, tiny, 4, 0);
    EXPECT_EQ(tiny, "...");
}

TEST_F(CaptionTest, LowBoxesShowNoCaption) {
    DrawFrame(100, 200, 50, 9, -61, 7, "Ok", 4, 0);
    DrawFrame(300, 200, 50, 9, -12, 7, "Ok", 4, 0);
    EXPECT_EQ(Count(4, 0, 0, screenWidth - 1, screenHeight - 1), 0);
}

TEST_F(CaptionTest, SelectedRowWritesWhiteBack) {
    int captionColour = 0;
    DrawFrame(100, 200, 50, 16, -11, 0, "Ok", captionColour, 0);
    EXPECT_EQ(captionColour, 15);
    EXPECT_EQ(GetPixel(102, 187), 15);  // flat text at (x + 1, nearest(192 - 7 + 1))
}

TEST_F(CaptionTest, FlatTextTooWideForTheRowIsLeftOut) {
    DrawFrame(100, 200, 10, 16, -12, 0, "Ok", 4, 0);  // 11 wide in 10
    EXPECT_EQ(Count(4, 0, 0, screenWidth - 1, screenHeight - 1), 0);
    DrawFrame(100, 200, 11, 16, -12, 0, "Ok", 4, 0);
    EXPECT_EQ(Count(4, 0, 0, screenWidth - 1, screenHeight - 1), 2);
}

TEST_F(CaptionTest, ArrowNamesDrawGlyphsOnlyWhenSpelledExactly) {
    DrawFrame(100, 200, 50, 20, -61, 0, "aRRowU", 4, 0);
    // triangle up at (nearest(125.5), 190): apex three rows up, 16 dots in all
    EXPECT_EQ(GetPixel(126, 187), 4);
    EXPECT_EQ(GetPixel(123, 190), 4);
    EXPECT_EQ(Count(4, 0, 0, screenWidth - 1, screenHeight - 1), 16);

    SetUp();
    DrawFrame(100, 200, 50, 20, -61, 0, "arrowu", 4, 0);
    EXPECT_EQ(Count(4, 0, 0, screenWidth - 1, screenHeight - 1), 6);  // six letters
}

TEST_F(CaptionTest, PictureIsCentredAndHidesTheText) {
    Drawing().iconStore[7][0][0] = 5;
    for (int column = 1; column <= 5; ++column) {
        for (int row = 1; row <= 5; ++row) Drawing().iconStore[7][column][row] = 12;
    }
    DrawFrame(100, 200, 60, 20, -61, 0, "Texte", 4, 7);
    // x: nearest(130 - 2.5 + 1 - 1) = 128; y: nearest(190 - 7 - 3) = 180
    EXPECT_EQ(FirstColumnOf(12, 0, screenHeight - 1), 128);
    EXPECT_EQ(GetPixel(128, 180), 12);
    EXPECT_EQ(GetPixel(128, 179), background);  // nothing above the box
    EXPECT_EQ(Count(12, 0, 0, screenWidth - 1, screenHeight - 1), 25);
    EXPECT_EQ(Count(4, 0, 0, screenWidth - 1, screenHeight - 1), 0);
}

TEST_F(CaptionTest, PicturesSitWhereTheirNumberOrTheRowStylePutsThem) {
    // A 60 x 20 box at (100, 200): cx 130, cy 190; pictures 5 wide, so
    // px = nearest(130 - 2.5 + gx - 1). Text origins are one up and left of
    // the first dot of the tiny font; -1 for no text.
    const struct {
        int style, picture;
        int left, top;
        int textX, textY;
    } cases[] = {
        {-61, 4, 102, 182, 124, 183},  // beside its text
        {-61, 2, 128, 182, -1, -1},    // 2, 11 and 12 two rows lower
        {-61, 12, 128, 182, -1, -1},
        {-61, 3, 129, 182, -1, -1},  // and 3 one column further right
        {-61, 7, 128, 180, -1, -1},
        {1, 7, 128, 181, -1, -1},     // pressed offsets: 128.5 goes to 128, one row down
        {-6, 7, 103, 182, 121, 184},  // picture rows: picture left, text after it
        {-122, 7, 103, 182, 121, 184},
        {-83, 7, 103, 183, 121, 185},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << "/" << c.picture);
        SetUp();
        Drawing().iconStore[c.picture][0][0] = 5;
        for (int column = 1; column <= 5; ++column) {
            for (int row = 1; row <= 5; ++row) Drawing().iconStore[c.picture][column][row] = 12;
        }
        DrawFrame(100, 200, 60, 20, c.style, 6, "Texte", 4, c.picture);
        EXPECT_EQ(FirstColumnOf(12, 0, screenHeight - 1), c.left);
        EXPECT_EQ(GetPixel(c.left, c.top), 12);
        EXPECT_NE(GetPixel(c.left, c.top - 1), 12);
        int textDots = Count(4, 0, 0, screenWidth - 1, screenHeight - 1);
        if (c.textX < 0) {
            EXPECT_EQ(textDots, 0);
        } else {
            EXPECT_EQ(textDots, 5);
            EXPECT_EQ(FirstColumnOf(4, 0, screenHeight - 1), c.textX + 1);
            EXPECT_EQ(GetPixel(c.textX + 1, c.textY + 1), 4);
        }
    }
}

TEST_F(CaptionTest, UnderlinedLabelTextSitsAboveTheDots) {
    DrawFrame(100, 200, 20, 20, -13, 0, "Ab", 4, 0);
    // text origin (100, nearest(200 - 10 - 4)) = (100, 186)
    EXPECT_EQ(GetPixel(101, 187), 4);
    EXPECT_EQ(GetPixel(107, 187), 4);
    EXPECT_EQ(Count(4, 0, 202, screenWidth - 1, 202), 11);
}

}  // namespace
