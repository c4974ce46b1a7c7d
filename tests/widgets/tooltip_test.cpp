/*
 * Runs ShowTooltip against scripted pointer and button events and checks both the box and what is
 * left after it. A script is queued before the call and plays while the tooltip is up, so the box
 * can be seen only in a copy of the screen taken by a step of that script. The live screen, read
 * after the call, tells whether the background was put back.
 */
#include "widgets/tooltip.h"

#include <gtest/gtest.h>

#include "core/shared_state.h"
#include "display/platform.h"
#include "support/scripted_host.h"
#include "widget_screen_fixture.h"

namespace {

using Pixels = decltype(VgaState::pixels);

class TooltipTest : public WidgetScreenTest {
protected:
    void SetUp() override {
        WidgetScreenTest::SetUp();
        // Starts as the blank screen, so a snapshot step that was not reached reads as background.
        shown = Pc().vga.pixels;
    }
    // The screen as it is at this point of the script.
    ScriptedHost& Snapshot() {
        return host().Then([this](Machine& pc) { shown = pc.vga.pixels; });
    }
    int Shown(int x, int y) const { return shown[y * screenWidth + x]; }
    // The hot rectangle is the upper left quarter; the pointer starts in it.
    void Show(const std::string& text, int x, int y, int upperCase = -1) {
        ShowTooltip(x, y, text, 0, 319, 0, 239, 1, 2, 11, upperCase);
    }
    Pixels shown{};
};

TEST_F(TooltipTest, OneLineBoxBesideOrLeftOfThePoint) {
    // Up to x = 320 the box starts at the point; beyond that it moves left by the text's 60
    // pixels, so 321 gives 261.
    const struct { int x, left; } cases[] = {{100, 100}, {400, 340}, {320, 320}, {321, 261}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        host().Move(50, 50).Wait(0.1);
        // The copy must come before the move: (400, 300) lies outside the hot rectangle, which
        // ends the call and removes the box.
        Snapshot().Move(400, 300);
        Show("abcdefghij", c.x, 200);
        int right = c.left + 62;  // 10 characters: 60 wide, outline 2 more
        EXPECT_EQ(Shown(c.left, 200), 1);
        EXPECT_EQ(Shown(right, 209), 1);
        EXPECT_EQ(Shown(right + 1, 200), background);
        EXPECT_EQ(Shown(c.left - 1, 200), background);
        EXPECT_EQ(Shown(c.left, 210), background);
        EXPECT_EQ(Shown(c.left + 1, 201), 2);
        EXPECT_EQ(Shown(c.left + 2, 202), 11);  // capitals: first ink at (x + 2, y + 2)
        EXPECT_TRUE(ScreenIsBlank());           // put back once the pointer left
    }
}

TEST_F(TooltipTest, TextIsLeftAsItIsUnlessAskedForCapitals) {
    host().Move(50, 50).Wait(0.1);
    Snapshot().Move(400, 300);
    Show("ab", 100, 200, 0);
    EXPECT_EQ(Shown(102, 202), 2);
    // Column 6 and row 8 of a cell starting at (102, 202) are 107 and 209, the box's last row.
    EXPECT_EQ(Shown(107, 209), 11);  // a small letter's dot
}

TEST_F(TooltipTest, LongTextsBreakEveryFortyCharactersInCapitals) {
    host().Move(50, 50).Wait(0.1);
    Snapshot().Move(400, 300);
    // One character more than a line holds; the 0 shows that long texts become capitals even when
    // not asked to.
    Show(std::string(41, 'a'), 100, 200, 0);
    EXPECT_EQ(Shown(100, 200), 1);
    EXPECT_EQ(Shown(342, 217), 1);  // 243 wide, 18 high
    EXPECT_EQ(Shown(343, 200), background);
    EXPECT_EQ(Shown(101, 201), 9);
    EXPECT_EQ(Shown(102, 202), 11);
    EXPECT_EQ(Shown(107, 209), 9);   // no small letters
    EXPECT_EQ(Shown(102, 210), 11);  // the second line holds one character
    EXPECT_EQ(Shown(108, 210), 9);
    EXPECT_TRUE(ScreenIsBlank());
}

TEST_F(TooltipTest, TextPastThreeLinesIsCutAndMarked) {
    host().Move(50, 50).Wait(0.1);
    Snapshot().Move(400, 300);
    Show(std::string(121, 'A'), 100, 200);
    EXPECT_EQ(Shown(100, 225), 1);  // three lines: down to y + 25
    EXPECT_EQ(Shown(100, 226), background);
    EXPECT_EQ(Shown(102 + 6 * 39, 218), 11);  // 37 letters and "..." on line 3
}

TEST_F(TooltipTest, BlankTextShowsNothing) {
    // No events are scripted, so the call has to return by itself.
    EXPECT_NO_THROW(Show("   ", 100, 200));
    EXPECT_NO_THROW(Show("", 100, 200));
    EXPECT_TRUE(ScreenIsBlank());
}

TEST_F(TooltipTest, RightButtonClosesOnlyOverAnItem) {
    const struct {
        int hoveredCode;
        bool stays;
    } cases[] = {{5, true}, {-9, true}, {54, true}, {12, false}, {9, false}, {53, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hoveredCode);
        SetUp();
        state.hoveredCode = c.hoveredCode;
        host().Move(50, 50).Wait(0.1).Down(true).Wait(0.3);
        Snapshot().Up(true).Wait(1.0).Move(400, 300);
        double pressedAt = host().now() + 0.1;
        Show("Info", 100, 200);
        EXPECT_EQ(Shown(100, 200), c.stays ? 1 : background);
        // The pointer leaves 1.3 after the press, so an end later than pressedAt + 1.0 means that
        // the button did not close the box.
        EXPECT_EQ(host().now() > pressedAt + 1.0, c.stays);
        EXPECT_TRUE(ScreenIsBlank());
    }
}

TEST_F(TooltipTest, LeftButtonCloses) {
    host().Move(50, 50).Wait(0.1).Down().Wait(1.0).Up();
    double pressedAt = host().now() + 0.1;
    Show("Info", 100, 200);
    // The button is held for 1.0, so this also shows that the press closes the box, not the
    // release.
    EXPECT_LT(host().now(), pressedAt + 0.5);
    EXPECT_TRUE(ScreenIsBlank());
}

}  // namespace
