#include "widgets/popup_menu.h"

#include <gtest/gtest.h>

#include <random>

#include "core/shared_state.h"
#include "display/platform.h"
#include "support/scripted_host.h"
#include "support/test_support.h"
#include "tiny_fonts.h"
#include "widget_screen_fixture.h"
#include "widgets/pointer.h"

namespace {

class PopupMenuTest : public WidgetScreenTest {
protected:
    void SetUp() override {
        WidgetScreenTest::SetUp();
        // 11, 23 and 25 wide: the menu is 33 wide and 54 high
        state.menuLabels[1] = "Un";
        state.menuLabels[2] = "Deux";
        state.menuLabels[3] = "Trois";
    }
    // The colour of a pixel at this point of the script, or -1 if never reached.
    ScriptedHost& Note(int x, int y, int& seen) {
        seen = -1;
        return host().Then([x, y, &seen](Machine&) { seen = GetPixel(x, y); });
    }
    // Runs the menu; the result, or 99 when the script ran out first.
    static int Run(int x, int y, int count, int attach) {
        try {
            return PopupMenu(x, y, count, attach);
        } catch (ScriptExhausted&) {
            return 99;
        }
    }
};

TEST_F(PopupMenuTest, OpensBelowOrAboveAndRightOrLeftOfThePoint) {
    const struct {
        int x, y, left, top;
    } cases[] = {{200, 300, 200, 246}, {200, 100, 200, 100}, {400, 300, 367, 246},
                 {400, 100, 367, 100}, {320, 240, 320, 240}, {321, 241, 288, 187}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        SetUp();
        int topLeft, bottomRight, above;
        host().Move(600, 20).Wait(0.1);
        Note(c.left, c.top, topLeft);
        Note(c.left + 33, c.top + 54, bottomRight);
        Note(c.left, c.top - 3, above).Click(600, 20);
        EXPECT_EQ(Run(c.x, c.y, 3, 0), -1);
        EXPECT_EQ(topLeft, 15);
        EXPECT_EQ(bottomRight, 0);
        EXPECT_EQ(above, background);
        EXPECT_TRUE(ScreenIsBlank());
    }
}

TEST_F(PopupMenuTest, ThePressThatOpenedTheMenuDoesNotCloseIt) {
    const struct {
        const char* name;
        bool heldRight;
        bool left, right;  // the later click outside
        int result;
    } cases[] = {{"right held, right click", true, false, true, -2},
                 {"left held, left click", false, true, false, -1},
                 {"right held, both buttons", true, true, true, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        int afterRelease;
        // The button is still down when the menu opens.
        host().Then([&c](Machine& pc) {
            pc.mouse.x = 600;
            pc.mouse.y = 20;
            (c.heldRight ? pc.mouse.right : pc.mouse.left) = true;
        });
        host().Wait(0.2).Up(c.heldRight).Wait(0.2);
        Note(200, 246, afterRelease).Then([&c](Machine& pc) {
            pc.mouse.left = c.left;
            pc.mouse.right = c.right;
        });
        host().Wait(0.1).Then([](Machine& pc) { pc.mouse.left = pc.mouse.right = false; });
        EXPECT_EQ(Run(200, 300, 3, 0), c.result);
        EXPECT_EQ(afterRelease, 15);  // still open
        EXPECT_TRUE(ScreenIsBlank());
    }
}

TEST_F(PopupMenuTest, ChoosingARowReturnsItsNumber) {
    // Rows of 16 from y 103 at x 203: row 2 spans 119 to 135.
    int highlighted;
    host().Move(220, 128).Wait(0.1);
    Note(210, 125, highlighted).Down().Wait(0.1).Up();
    state.clickedCode = 0;
    EXPECT_EQ(Run(200, 100, 3, 0), 2);
    EXPECT_EQ(highlighted, 1);  // the selected row is blue
    EXPECT_EQ(state.menuChosen, -1);
    EXPECT_EQ(state.clickedCode, 0);
    EXPECT_EQ(state.screenDrawn, 0);
    EXPECT_TRUE(ScreenIsBlank());
}

TEST_F(PopupMenuTest, PanelMenuStaysWhileThePointerIsOnItOrItsButton) {
    const struct {
        int menuCode;
        bool keptOnButton;
    } cases[] = {{1, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuCode);
        SetUp();
        state.menuCode = c.menuCode;
        SetPointerShape(0);
        state.menuLabels[1] = "Groupe";
        state.menuLabels[2] = "Programme";
        double start = host().now();
        host().Move(50, 45).Wait(0.5).Move(120, 50).Wait(0.5).Move(300, 300);
        EXPECT_EQ(Run(99, 32, 2, -1), 0);
        double open = host().now() - start;
        EXPECT_EQ(open > 1.0, c.keptOnButton) << open;
        EXPECT_EQ(Pc().mouse.hotX, 0);  // the arrow again
        EXPECT_TRUE(ScreenIsBlank());
    }
}

TEST_F(PopupMenuTest, LabelJustFiveNarrowerThanTheMenuStillShows) {
    // "AB" makes the menu 21 wide; "AAm" is 16 wide and would not fit a row of 15.
    state.menuLabels[1] = "AB";
    state.menuLabels[2] = "AAm";
    int edge, first, second, third;
    host().Move(600, 20).Wait(0.1);
    Note(226, 138, edge);
    Note(205, 122, first);
    Note(211, 122, second);
    Note(217, 122, third).Click(600, 20);
    EXPECT_EQ(Run(200, 100, 2, 0), -1);
    EXPECT_EQ(edge, 0);  // 26 wide
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 0);
}

TEST_F(PopupMenuTest, EmptyMenuOffersNothing) {
    EXPECT_EQ(Run(200, 100, 0, 0), 0);
    EXPECT_TRUE(ScreenIsBlank());
}

}  // namespace

// A pointer seen on the panel button at one reading and inside the menu at
// the next (a jump, as scripted moves make) must not close the menu.
class FlickeringPointerHost : public ScriptedHost {
public:
    void Poll(Machine& pc) noexcept override {
        ScriptedHost::Poll(pc);
        bool onButton = (random_() & 1) != 0;  // a fixed seed: the same run every time
        pc.mouse.x = onButton ? 50 : 120;
        pc.mouse.y = onButton ? 45 : 60;
    }

private:
    std::minstd_rand random_{7};
};

TEST(PopupMenuJumps, PanelMenuStaysWhenThePointerJumpsFromItsButtonIntoIt) {
    FlickeringPointerHost host;
    std::string drive = MakeScratchDir("drive");
    StartOnHost(host, drive);
    LoadTinyFonts(drive);
    host.idleLimit = 1.0;
    state.menuLabels[1] = "Un";
    state.menuLabels[2] = "Deux";
    state.menuCode = 1;
    int result = 0;
    try {
        result = PopupMenu(99, 32, 2, -1);
    } catch (ScriptExhausted&) {
        result = 99;  // still open when the script ran out
    }
    EXPECT_EQ(result, 99);
}
