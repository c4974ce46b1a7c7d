#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "display/drawing_data.h"
#include "display/machine.h"
#include "display/picture.h"
#include "display/platform.h"
#include "display/rom_font.h"
#include "display/text.h"
#include "fake_host.h"
#include "support/test_support.h"

namespace {

using Points = std::set<std::pair<int, int>>;

class ScreenTest : public ::testing::Test {
protected:
    static constexpr int background = 7;
    void SetUp() override {
        ResetMachine(&host, "/tmp");
        SetGraphicsMode();
        FillBox(0, 0, screenWidth - 1, screenHeight - 1, background);
    }
    Points Changed() const {
        Points changed;
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                if (GetPixel(x, y) != background) changed.insert({x, y});
            }
        }
        return changed;
    }
    FakeHost host;
};

struct LineCase {
    int x1, y1, x2, y2;
    uint16_t pattern;
    Points expected;
};

TEST_F(ScreenTest, PatternRunsFromTheLeftEndOrTheTop) {
    const LineCase cases[] = {
        {107, 50, 100, 50, 0x8000, {{100, 50}}},  // right to left: still from the left
        {100, 50, 107, 50, 0x8000, {{100, 50}}},
        {30, 24, 30, 20, 0x8000, {{30, 20}}},               // upward: from the top
        {0, 5, 32, 5, 0x8000, {{0, 5}, {16, 5}, {32, 5}}},  // restarts every 16 pixels
        {10, 10, 13, 10, 0x5000, {{11, 10}, {13, 10}}},
        {-3, 7, 20, 7, 0x8001, {{12, 7}, {13, 7}}},  // clipped: still from its own end
        {4, -20, 4, 14, 0x8001, {{4, 11}, {4, 12}}},
        {0, 0, 4, 2, 0xFFFF, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},  // slanted, both ends
                                                                         // included
        {2, 0, 0, 4, 0xFFFF, {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {2, 0}}},
        {638, 479, 642, 479, 0xFFFF, {{638, 479}, {639, 479}}},  // off-screen pixels are skipped
    };
    for (const LineCase& line : cases) {
        SCOPED_TRACE(testing::Message()
                     << line.x1 << "," << line.y1 << " - " << line.x2 << "," << line.y2);
        FillBox(0, 0, screenWidth - 1, screenHeight - 1, background);
        DrawLine(line.x1, line.y1, line.x2, line.y2, 12, line.pattern);
        EXPECT_EQ(Changed(), line.expected);
    }
}

TEST_F(ScreenTest, BoxesTakeTheirCornersInAnyOrderAndStopAtTheEdges) {
    FillBox(12, 11, 10, 10, 3);
    EXPECT_EQ(Changed(), (Points{{10, 10}, {11, 10}, {12, 10}, {10, 11}, {11, 11}, {12, 11}}));
    EXPECT_EQ(GetPixel(11, 11), 3);

    FillBox(0, 0, screenWidth - 1, screenHeight - 1, background);
    DrawBox(2, 2, 0, 0, 1);
    EXPECT_EQ(Changed().size(), 8u);
    EXPECT_EQ(GetPixel(1, 1), background);

    FillBox(630, 470, 700, 500, 4);  // clipped, no harm
    EXPECT_EQ(GetPixel(639, 479), 4);
    SetPixel(-1, 0, 9);
    SetPixel(640, 0, 9);
    EXPECT_EQ(GetPixel(-1, 0), 0);
    EXPECT_EQ(GetPixel(0, 480), 0);
}

TEST_F(ScreenTest, SavedRectangleHasTheBufferLayout) {
    // 10 x 2: two bytes a plane, eight bytes a row, so 2 + 2 * 2 * 2 words.
    SetPixel(100, 200, 5);  // planes 0 and 2, first pixel of row 0
    SetPixel(109, 200, 8);  // plane 3, second byte, bit 6
    SetPixel(101, 201, 1);  // row 1 plane 0, bit 6
    ScreenSaveBuffer buffer;
    SaveRect(109, 201, 100, 200, buffer);
    ASSERT_EQ(buffer.size(), 10u);
    EXPECT_EQ(buffer[0], 10);
    EXPECT_EQ(buffer[1], 2);
    // Background 7 sets planes 0 to 2; pixel 9 is bit 6 of each plane's
    // second byte, and the rest of that byte is padding.
    const uint16_t expected[] = {10,     2,      0x80FF, 0x807F,
                                 0x80FF, 0x4000,                   // row 0: planes 0 to 3
                                 0xC0FF, 0xC0BF, 0xC0BF, 0x0000};  // row 1
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(static_cast<uint16_t>(buffer[i]), expected[i]) << "word " << i;
}

TEST_F(ScreenTest, OddWidthPlanesStraddleWordsAndComeBackWhole) {
    // 17 pixels: three bytes a plane, so planes start on odd bytes.
    for (int x = 0; x < 17; ++x) SetPixel(300 + x, 100, x % 16);
    ScreenSaveBuffer buffer;
    SaveRect(300, 100, 316, 100, buffer);
    ASSERT_EQ(buffer.size(), 2u + 2 * 3 * 1);
    FillBox(0, 0, 639, 479, background);
    PutRect(10, 20, buffer, PutMode::replace);
    for (int x = 0; x < 17; ++x) EXPECT_EQ(GetPixel(10 + x, 20), x % 16) << x;
    EXPECT_EQ(GetPixel(27, 20), background);
}

TEST_F(ScreenTest, XorTwiceRestoresTheScreenExactly) {
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) SetPixel(200 + x, 200 + y, (x * 7 + y * 3) % 16);
    }
    ScreenSaveBuffer outline;
    SaveRect(200, 200, 230, 215, outline);
    auto before = Pc().vga.pixels;
    PutRect(205, 203, outline, PutMode::xorPixels);
    EXPECT_NE(Pc().vga.pixels, before);
    PutRect(205, 203, outline, PutMode::xorPixels);
    EXPECT_EQ(Pc().vga.pixels, before);
}

TEST_F(ScreenTest, PutRectClipsAtTheEdgesAndRefusesAShortBuffer) {
    FillBox(0, 0, 7, 7, 2);
    ScreenSaveBuffer square;
    SaveRect(0, 0, 7, 7, square);
    PutRect(636, 476, square, PutMode::replace);
    PutRect(-4, -4, square, PutMode::replace);
    EXPECT_EQ(GetPixel(639, 479), 2);
    EXPECT_EQ(GetPixel(635, 479), background);

    FillBox(0, 0, 639, 479, background);
    ScreenSaveBuffer cut = square;
    cut.resize(cut.size() - 1);
    PutRect(100, 100, cut, PutMode::replace);
    EXPECT_TRUE(Changed().empty());
}

// The watch of the screen outside the boxes a caller draws again: a
// drawing wholly inside one of them leaves it holding, any pixel outside
// every one of them (or a change of mode) ends it.
TEST_F(ScreenTest, AWatchEndsOnlyWithADrawingOutsideItsBoxes) {
    Drawing().largeFont[0][0][0] = 3;
    for (int glyph : {'a' - 31, 'b' - 31}) {
        Drawing().largeFont[glyph][0][0] = 4;
        Drawing().largeFont[glyph][1][1] = 1;
    }
    Drawing().iconStore[1][0][0] = 16;  // every pixel of colour 0
    DrawingDataChanged();
    struct Case {
        const char* what;
        std::function<void()> draw;
        bool holds;
    };
    const Case cases[] = {
        {"a box inside", [] { FillBox(100, 100, 200, 150, 4); }, true},
        {"a box one pixel out", [] { FillBox(100, 100, 201, 150, 4); }, false},
        {"in the second box", [] { FillBox(400, 300, 420, 310, 4); }, true},
        {"across both", [] { FillBox(150, 120, 450, 320, 4); }, false},
        {"a line inside", [] { DrawLine(100, 140, 200, 140, 4); }, true},
        {"an upright line out", [] { DrawLine(99, 100, 99, 110, 4); }, false},
        {"a pixel out", [] { SetPixel(300, 50, 4); }, false},
        // "ab": 4 + 1 + 4 columns from x + 1, as wide as the text is.
        {"a text to the edge", [] { DrawLargeText(191, 120, "ab", 4); }, true},
        {"a text past it", [] { DrawLargeText(192, 120, "ab", 4); }, false},
        {"a picture inside", [] { DrawPicture(120, 120, 1); }, true},
        {"a picture past the edge", [] { DrawPicture(190, 120, 1); }, false},
        {"a palette change", [] { SetPaletteRegister(3, 1, 2, 3); }, true},
        {"a change of mode", [] { SetGraphicsMode(); }, false},
        {"a cleared screen", [] { ClearScreen(); }, false},
    };
    for (const Case& c : cases) {
        for (bool tracked : {false, true}) {
            const ScreenBox first{100, 100, 200, 150}, second{380, 280, 460, 340};
            if (tracked) {
                WatchScreen({first, second}, {});
            } else {
                WatchScreen({}, {first, second});
            }
            ASSERT_TRUE(ScreenWatchHolds());
            c.draw();
            EXPECT_EQ(ScreenWatchHolds(), c.holds) << c.what << (tracked ? ", tracked" : "");
        }
    }
}

// Inside a tracked box every drawing is noted: side by side ones as one box
// covering both, others apart, and once there are too many, none.
TEST_F(ScreenTest, AWatchNotesWhatIsDrawnInsideItsTrackedBoxes) {
    auto noted = [] {
        std::span<const ScreenBox> boxes;
        bool all = NotedDrawings(boxes);
        std::vector<std::tuple<int, int, int, int>> seen;
        for (const ScreenBox& box : boxes)
            seen.emplace_back(box.left, box.top, box.right, box.bottom);
        return std::make_pair(all, seen);
    };
    WatchScreen({{100, 0, 399, 479}}, {});
    FillBox(112, 8, 127, 23, 4);      // a picture
    FillBox(130, 10, 190, 23, 4);     // its caption, just right of it
    FillBox(112, 28, 127, 43, 4);     // the next picture, rows below
    DrawLine(300, 100, 300, 140, 4);  // a line elsewhere
    SetPixel(300, 120, 5);            // on it
    using Boxes = std::vector<std::tuple<int, int, int, int>>;
    EXPECT_EQ(
        noted(),
        std::make_pair(true, Boxes{{112, 8, 190, 23}, {112, 28, 127, 43}, {300, 100, 300, 140}}));
    for (int k = 0; k < 2 * mostNotedDrawings; ++k)
        SetPixel(100 + 3 * (k % 90), 3 * (k / 90) + 200, 4);
    EXPECT_FALSE(noted().first);
    EXPECT_TRUE(ScreenWatchHolds());
    WatchScreen({{100, 0, 399, 479}}, {});
    EXPECT_EQ(noted(), std::make_pair(true, Boxes{})) << "a new watch starts empty";
}

TEST_F(ScreenTest, PaletteComponentsAreSixBits) {
    SetPaletteRegister(13, 70, 10, 63);
    EXPECT_EQ(Pc().vga.palette[13], (std::array<uint8_t, 3>{6, 10, 63}));
    SetPaletteRegister(16, 1, 1, 1);  // not one of the 16 colours: ignored
    SetGraphicsMode();
    EXPECT_EQ(Pc().vga.palette[13], (std::array<uint8_t, 3>{63, 21, 63}));
    EXPECT_EQ(GetPixel(5, 5), 0);
}

// However the clock steps, the wait ends, and inside a retrace or just after
// a frame boundary.
TEST_F(ScreenTest, RetraceWaitEndsForEveryClockStep) {
    for (double step : {0.0001, 1.0 / 70, 2.0 / 70, 0.5, 0.0}) {
        SCOPED_TRACE(step);
        host.clock = 1781517600.005;  // mid-frame, out of retrace
        host.step = step;
        double start = host.clock;
        WaitRetrace();
        double frame = std::floor(host.clock * 70);
        bool inRetrace = host.clock - frame / 70 < 0.0012;
        EXPECT_TRUE(step == 0 || inRetrace || frame != std::floor(start * 70));
        if (step == 0.0001) {
            EXPECT_TRUE(inRetrace);
        }
    }
}

class TextScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMachine(&host, "/tmp");
        SetTextMode();
    }
    FakeHost host;
};

TEST_F(TextScreenTest, LinesWrapAtColumnEightyAndScrollPastTheLastRow) {
    SetTextColour(26);
    SetTextPosition(23, 75);
    WriteTextLine("0123456789");
    EXPECT_EQ(TextRow(23), std::string(74, ' ') + "012345");
    EXPECT_EQ(TextRow(24), "6789");
    EXPECT_EQ(Pc().vga.textColours[22 * 80 + 74], 26);  // blinking colours are kept
    EXPECT_EQ(Pc().vga.cursorRow, 25);
    // A full line on the last row: the screen moves up once, not twice.
    WriteTextLine(std::string(80, 'x'));
    EXPECT_EQ(TextRow(22), std::string(74, ' ') + "012345");
    EXPECT_EQ(TextRow(23), "6789");
    EXPECT_EQ(TextRow(24), std::string(80, 'x'));
    EXPECT_EQ(TextRow(25), "");
    EXPECT_EQ(Pc().vga.cursorRow, 25);
    EXPECT_EQ(Pc().vga.cursorColumn, 1);
}

TEST_F(TextScreenTest, ClearScreenBlanksAndHomesTheCursor) {
    WriteTextLine("hello");
    ClearScreen();
    EXPECT_EQ(TextRow(1), "");
    EXPECT_EQ(Pc().vga.cursorRow, 1);
    WriteTextLine("again");
    EXPECT_EQ(TextRow(1), "again");
}

TEST_F(TextScreenTest, GraphicsModeTextIsTheCharacterSetOverColourZero) {
    // A set whose 'A' has the left half of every row inked.
    std::string font = {0x36, 0x04, 0x00, 0x10};
    std::string glyphs(256 * 16, '\0');
    for (int d = 0; d < 16; ++d) glyphs['A' * 16 + d] = static_cast<char>(0xF0);
    std::string path = MakeScratchDir("font") + "/half.psf";
    WriteFileBytes(path, font + glyphs);
    std::string error;
    ASSERT_TRUE(LoadRomFont(path, error)) << error;

    SetGraphicsMode();
    FillBox(0, 0, 639, 479, 7);
    SetTextColour(28);
    SetTextPosition(2, 3);
    WriteTextLine("A");
    for (int y = 14; y < 34; ++y) {
        for (int x = 14; x < 26; ++x) {
            bool cell = x >= 16 && x < 24 && y >= 16 && y < 32;
            int expected = !cell ? 7 : x < 20 ? 12 : 0;
            ASSERT_EQ(GetPixel(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(Pc().vga.cursorRow, 3);
}

}  // namespace
