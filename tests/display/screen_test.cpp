#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "display/machine.h"
#include "display/platform.h"
#include "display/rom_font.h"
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
        {107, 50, 100, 50, 0x8000, {{100, 50}}},                       // right to left: still from the left
        {100, 50, 107, 50, 0x8000, {{100, 50}}},
        {30, 24, 30, 20, 0x8000, {{30, 20}}},                          // upward: from the top
        {0, 5, 32, 5, 0x8000, {{0, 5}, {16, 5}, {32, 5}}},             // restarts every 16 pixels
        {10, 10, 13, 10, 0x5000, {{11, 10}, {13, 10}}},
        {0, 0, 4, 2, 0xFFFF, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},  // slanted, both ends included
        {2, 0, 0, 4, 0xFFFF, {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {2, 0}}},
        {638, 479, 642, 479, 0xFFFF, {{638, 479}, {639, 479}}},        // off-screen pixels are skipped
    };
    for (const LineCase& line : cases) {
        SCOPED_TRACE(testing::Message() << line.x1 << "," << line.y1 << " - " << line.x2 << "," << line.y2);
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
    // The background 7 fills planes 0 to 2 of every other pixel.
    auto word = [&](int i) { return static_cast<uint16_t>(buffer[i]); };
    EXPECT_EQ(word(2), 0xC0FF);  // row 0 plane 0: bytes FF, C0 (pixel 9 is 8: no plane 0)
    EXPECT_EQ(word(3), 0xC07F);  // plane 1: pixel 0 (5) has no plane 1
    EXPECT_EQ(word(4), 0xC0FF);  // plane 2
    EXPECT_EQ(word(5), 0x4080);  // plane 3: only pixel 9; low byte 80? no: pixel 0 is 5
}

}  // namespace
