#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "display/machine.h"
#include "display/platform.h"
#include "display/screen_image.h"
#include "fake_host.h"

namespace {

class MouseDriverTest : public ::testing::Test {
protected:
    void SetUp() override { ResetMachine(&host, "/tmp"); }
    FakeHost host;
    int left = -1, right = -1, x = -1, y = -1;
};

TEST_F(MouseDriverTest, HidesNestAndSurplusShowsDoNoHarm) {
    struct Case {
        const char* calls;  // h hide, s show, r reset
        int visibility;
    };
    const Case cases[] = {
        {"s", 0},    {"hhs", -2},  {"hhss", -1}, {"hhsss", 0},
        {"ssss", 0}, {"sssh", -1}, {"sr", -1},   {"sshhhsss", 0},
    };
    for (const Case& sequence : cases) {
        SCOPED_TRACE(sequence.calls);
        ResetMachine(&host, "/tmp");
        for (const char* call = sequence.calls; *call; ++call) {
            if (*call == 'h') MouseHide();
            if (*call == 's') MouseShow();
            if (*call == 'r') MouseReset();
        }
        EXPECT_EQ(Pc().mouse.visibility, sequence.visibility);
    }
}

TEST_F(MouseDriverTest, StatusReportsButtonsAndPositionFromTheHost) {
    SetGraphicsMode();
    host.onPoll = [](Machine& pc) {
        pc.mouse.left = pc.mouse.right = true;
        pc.mouse.x = 412;
        pc.mouse.y = 301;
    };
    MouseStatus(left, right, x, y);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(x, 412);
    EXPECT_EQ(y, 301);
    EXPECT_EQ(Pc().mouse.registers.bx, 3);
}

TEST_F(MouseDriverTest, WithoutADriverStatusHandsBackWhatSetPositionLeft) {
    Pc().mouse.installed = false;
    Pc().mouse.left = true;
    MouseReset();
    MouseSetPosition(320, 240);
    MouseStatus(left, right, x, y);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    MouseHide();
    EXPECT_EQ(Pc().mouse.visibility, -1);
}

TEST_F(MouseDriverTest, TextModeKeepsTheDriverBelowRow200) {
    MouseReset();
    MouseSetPosition(320, 240);
    MouseStatus(left, right, x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 199);
    SetGraphicsMode();
    MouseSetPosition(320, 240);
    MouseStatus(left, right, x, y);
    EXPECT_EQ(y, 240);
}

TEST_F(MouseDriverTest, RangesConfineThePointerUntilReset) {
    SetGraphicsMode();
    MouseSetXRange(300, 100);  // given the wrong way round, as drivers accept
    MouseSetYRange(50, 60);
    Pc().mouse.x = 639;
    Pc().mouse.y = 0;
    MouseStatus(left, right, x, y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 50);
    MouseSetXRange(0, 640);  // as after a drag: the screen still ends at 639
    MouseSetYRange(0, 480);
    Pc().mouse.x = 700;
    Pc().mouse.y = 479;
    MouseStatus(left, right, x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);
    MouseSetXRange(10, 20);
    MouseReset();
    Pc().mouse.x = 5;
    MouseStatus(left, right, x, y);
    EXPECT_EQ(x, 5);
}

TEST_F(MouseDriverTest, GraphicsCursorCopiesTheBlockLowByteFirst) {
    uint8_t block[64];
    for (int i = 0; i < 64; ++i) block[i] = static_cast<uint8_t>(i);
    MouseSetGraphicsCursor(5, 3, block);
    block[0] = 0xEE;  // the driver keeps its own copy
    EXPECT_EQ(Pc().mouse.screenMask[0], 0x0100);
    EXPECT_EQ(Pc().mouse.screenMask[15], 0x1F1E);
    EXPECT_EQ(Pc().mouse.pointerMask[0], 0x2120);
    EXPECT_EQ(Pc().mouse.pointerMask[15], 0x3F3E);
    EXPECT_EQ(Pc().mouse.hotX, 5);
    EXPECT_EQ(Pc().mouse.hotY, 3);
}

// A pointer shown after a reset, before the program sets a shape, is the
// driver's arrow: outline black, inside white, the screen beside it.
TEST_F(MouseDriverTest, ResetPutsBackTheDriversArrow) {
    uint8_t block[64] = {};  // all black
    MouseSetGraphicsCursor(7, 7, block);
    SetGraphicsMode();
    FillBox(0, 0, 639, 479, 1);
    MouseReset();
    MouseSetPosition(100, 100);
    MouseShow();
    std::vector<uint8_t> picture(Pc().vga.pixels.begin(), Pc().vga.pixels.end());
    OverlayPointer(Pc(), picture);
    auto at = [&](int px, int py) { return picture[py * screenWidth + px]; };
    EXPECT_EQ(at(100, 101), 0);
    EXPECT_EQ(at(101, 101), 15);
    EXPECT_EQ(at(104, 105), 15);
    EXPECT_EQ(at(110, 100), 1);
    EXPECT_EQ(at(99, 99), 1);
}

// With the ranges set back to 640 and 480 the pointer is shown where the
// driver reports it, on the last column, not beyond the screen.
TEST_F(MouseDriverTest, APointerPastTheScreenIsShownOnItsEdge) {
    SetGraphicsMode();
    FillBox(0, 0, 639, 479, 1);
    MouseReset();
    MouseSetXRange(0, 640);
    MouseSetYRange(0, 480);
    Pc().mouse.x = 700;  // as the host delivers a move
    Pc().mouse.y = 100;
    MouseShow();
    std::vector<uint8_t> picture(Pc().vga.pixels.begin(), Pc().vga.pixels.end());
    OverlayPointer(Pc(), picture);
    EXPECT_EQ(picture[101 * screenWidth + 639], 0);
    MouseStatus(left, right, x, y);
    EXPECT_EQ(x, 639);
}

}  // namespace
