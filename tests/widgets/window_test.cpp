#include "widgets/window.h"

#include "dialog_fixture.h"

namespace {

class WindowTest : public DialogScreenTest {};

struct CentringCase {
    int width;
    int height;
    int left;
    int bottom;
};

// Halves go to the even neighbour: 135 / 2 + 240 = 307.5 gives 308.
TEST_F(WindowTest, CentredWindowWritesItsPlaceBack) {
    for (CentringCase c : {CentringCase{300, 135, 170, 308}, CentringCase{300, 200, 170, 340},
                           CentringCase{300, 90, 170, 285}, CentringCase{451, 100, 94, 290}}) {
        int x = -1;
        int y = -1;
        int body = 3;
        OpenWindow(x, y, c.width, c.height, 1, "Titre", body, 0);
        EXPECT_EQ(x, c.left) << c.width << " x " << c.height;
        EXPECT_EQ(y, c.bottom) << c.width << " x " << c.height;
    }
}

TEST_F(WindowTest, BodyTitleBarAndSeparatorArePainted) {
    FillBox(0, 0, 639, 479, 5);
    int x = 170;
    int y = 308;
    int body = 3;
    OpenWindow(x, y, 300, 135, 1, "Titre", body, 0);
    int top = y - 135;
    EXPECT_EQ(GetPixel(x + 4, top + 3), 1);  // title bar corners
    EXPECT_EQ(GetPixel(x + 297, top + 18), 1);
    EXPECT_EQ(GetPixel(x + 298, top + 10), 3);  // body beside the bar
    EXPECT_EQ(GetPixel(x + 150, y - 40), 3);
    // the shared separator style 3 is light cyan over blue
    EXPECT_EQ(GetPixel(x + 4, top + 21), 11);
    EXPECT_EQ(GetPixel(x + 297, top + 22), 1);
    EXPECT_EQ(GetPixel(x + 298, top + 21), 3);
    EXPECT_EQ(GetPixel(x - 1, y + 1), 0);  // the panel's outer ring
}

TEST_F(WindowTest, BodyColourSixteenIsGreyWithoutSeparator) {
    int x = 170;
    int y = 308;
    int body = 16;
    OpenWindow(x, y, 300, 135, 1, "Titre", body, 0);
    EXPECT_EQ(body, 7);
    for (int column = x + 4; column <= x + 297; ++column) {
        ASSERT_EQ(GetPixel(column, y - 135 + 21), 7) << column;
        ASSERT_EQ(GetPixel(column, y - 135 + 22), 7) << column;
    }
}

TEST_F(WindowTest, NegativeBodyColourDrawsItsValueWithoutSeparator) {
    int x = 170;
    int y = 308;
    int body = -9;
    OpenWindow(x, y, 300, 135, 1, "Titre", body, 0);
    EXPECT_EQ(body, -9);
    EXPECT_EQ(GetPixel(x + 150, y - 40), 9);
    EXPECT_EQ(GetPixel(x + 150, y - 135 + 21), 9);
}

// A title the 8 x 16 set would make too wide (6 per character against the
// width less 20) falls back to the large font, which starts 3 pixels further
// right and 4 lower.
TEST_F(WindowTest, LongTitleUsesTheLargeFont) {
    struct Case {
        int length;
        bool largeFont;
    };
    for (Case c : {Case{46, false}, Case{47, true}}) {
        FillBox(0, 0, 639, 479, 0);
        int x = 170;
        int y = 308;
        int body = 3;
        OpenWindow(x, y, 300, 135, 1, std::string(c.length, 'w'), body, 0);
        int top = y - 135;
        // the tiny large font paints solid cells from (x + 11, top + 8) on
        EXPECT_EQ(GetPixel(x + 11, top + 8) == 15, c.largeFont) << c.length;
        if (c.largeFont) {
            EXPECT_EQ(GetPixel(x + 10, top + 8), 1);
        }
        // the ROM title is 8 pixels a character, past the window's right edge
        bool pastTheEdge = false;
        for (int row = top + 4; row <= top + 19; ++row) pastTheEdge |= GetPixel(x + 320, row) == 15;
        EXPECT_EQ(pastTheEdge, !c.largeFont) << c.length;
    }
}

TEST_F(WindowTest, TitleIsShownInCapitals) {
    FillBox(0, 0, 639, 479, 0);
    int x = 170;
    int y = 308;
    int body = 3;
    OpenWindow(x, y, 300, 135, 1, "e", body, 0);
    const uint8_t* capital = RomGlyph('E');
    int top = y - 135;
    for (int row = 0; row < 15; ++row) {  // rows 0 to 14 lie on the title bar
        for (int bit = 0; bit < 8; ++bit) {
            bool ink = capital[row] & (0x80 >> bit);
            ASSERT_EQ(GetPixel(x + 7 + bit, top + 4 + row), ink ? 15 : 1) << row << "," << bit;
        }
    }
}

struct SaveCase {
    int height;
    int firstRow;
    int lastRow;
};

// The saved rectangle runs from the fixed column 168 to width + 174 and from
// y - height - 5 to y + 10: only that rectangle comes back.
TEST_F(WindowTest, CloseWindowPutsBackExactlyTheSavedRectangle) {
    for (SaveCase c : {SaveCase{135, 168, 318}, SaveCase{200, 135, 350}}) {
        PaintPattern();
        ScreenPixels before = Screen();
        int x = -1;
        int y = -1;
        int body = 3;
        OpenWindow(x, y, 300, c.height, 1, "Editer", body, -1);
        FillBox(0, 0, 639, 479, 5);
        CloseWindow(168, c.firstRow);
        EXPECT_EQ(Differences(Screen(), before, 168, c.firstRow, 474, c.lastRow), 0) << c.height;
        EXPECT_EQ(GetPixel(167, c.firstRow), 5);
        EXPECT_EQ(GetPixel(475, c.lastRow), 5);
        EXPECT_EQ(GetPixel(300, c.firstRow - 1), 5);
        EXPECT_EQ(GetPixel(300, c.lastRow + 1), 5);
    }
}

TEST_F(WindowTest, OpenThenCloseLeavesTheScreenAsItWas) {
    PaintPattern();
    ScreenPixels before = Screen();
    int x = -1;
    int y = -1;
    int body = 7;
    OpenWindow(x, y, 300, 135, 1, "Editer le groupe", body, -1);
    EXPECT_GT(Differences(Screen(), before), 0);
    CloseWindow(168, y - 135 - 5);
    EXPECT_EQ(Differences(Screen(), before), 0);
}

TEST_F(WindowTest, CloseWithoutSavedRectangleLeavesTheScreenAlone) {
    PaintPattern();
    ScreenPixels before = Screen();
    CloseWindow(168, 168);
    EXPECT_EQ(Differences(Screen(), before), 0);

    // the buffer is released by the first close: a second one puts nothing back
    int x = -1;
    int y = -1;
    int body = 3;
    OpenWindow(x, y, 300, 135, 1, "Editer", body, -1);
    CloseWindow(168, 168);
    FillBox(200, 200, 220, 220, 5);
    CloseWindow(168, 168);
    EXPECT_EQ(GetPixel(210, 210), 5);
}

}  // namespace
