#include "widgets/button.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/shared_state.h"
#include "display/platform.h"
#include "support/scripted_host.h"
#include "widget_screen_fixture.h"

namespace {

struct ButtonArgs {
    int x = 100, y = 200, width = 60, height = 20, fill = 7, code = 4;
    std::string caption = "Ok";
    int kind = 1, normal = 0, active = 1, pause = 0, picture = 0, opensMenu = 0;
    std::string tooltip;
};

void Call(ButtonArgs& b) {
    Button(b.x, b.y, b.width, b.height, b.fill, b.code, b.caption, b.kind, b.normal, b.active,
           b.pause, b.picture, b.opensMenu, b.tooltip);
}

// The looks of a kind 1 button at (100, 200), 60 by 20, told apart by its
// top-left corner, its outer ring and its first focus dot.
enum class Look { normal, hover, pressed, slidOff };

Look LookOfKindOne() {
    if (GetPixel(100, 180) == 8) return Look::pressed;
    if (GetPixel(99, 179) == background) return Look::normal;
    return GetPixel(105, 197) == 0 ? Look::hover : Look::slidOff;
}

class ButtonTest : public WidgetScreenTest {
protected:
    void SetUp() override {
        WidgetScreenTest::SetUp();
        looks.clear();
    }
    ScriptedHost& NoteLook() {
        return host().Then([this](Machine&) { looks.push_back(LookOfKindOne()); });
    }
    // A screen of these buttons: drawn once, then polled until one is
    // clicked (its code is returned) or the script has run out (0).
    static int RunScreen(std::vector<ButtonArgs*> buttons) {
        state.screenDrawn = 0;
        for (ButtonArgs* b : buttons) Call(*b);
        state.screenDrawn = 1;
        try {
            for (;;) {
                for (ButtonArgs* b : buttons) {
                    Call(*b);
                    if (state.clickedCode == b->code) return b->code;
                }
            }
        } catch (ScriptExhausted&) {
            return 0;
        }
    }
    std::vector<Look> looks;
};

TEST_F(ButtonTest, CentredPositionIsWrittenBack) {
    const struct {
        int width, height, x, y;
    } cases[] = {{50, 20, 295, 250}, {51, 21, 294, 250}, {49, 19, 296, 250}, {60, 23, 290, 252}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        SetUp();
        ButtonArgs b;
        b.x = b.y = -1;
        b.width = c.width;
        b.height = c.height;
        Call(b);
        EXPECT_EQ(b.x, c.x);
        EXPECT_EQ(b.y, c.y);
        EXPECT_EQ(GetPixel(c.x, c.y - c.height), 15);
    }
}

struct PressCase {
    const char* name;
    std::vector<const char*> steps;  // in, out, down, up, look
    int clicked;
    std::vector<Look> looks;
    Look last;  // once the script has run out
};

TEST_F(ButtonTest, PressSlideAndRelease) {
    const PressCase cases[] = {
        {"click",
         {"in", "look", "down", "look", "up", "look"},
         4,
         {Look::hover, Look::pressed},
         Look::normal},
        {"slide off",
         {"in", "down", "out", "look", "up", "look"},
         0,
         {Look::slidOff, Look::normal},
         Look::normal},
        {"slide back", {"in", "down", "out", "in", "look", "up"}, 4, {Look::pressed}, Look::normal},
        {"press outside",
         {"out", "down", "in", "look", "up", "look"},
         0,
         {Look::normal, Look::hover},
         Look::hover},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (std::string step : c.steps) {
            if (step == "in") host().Move(130, 190).Wait(0.1);
            if (step == "out") host().Move(300, 300).Wait(0.1);
            if (step == "down") host().Down().Wait(0.1);
            if (step == "up") host().Up().Wait(0.1);
            if (step == "look") NoteLook();
        }
        ButtonArgs b;
        EXPECT_EQ(RunScreen({&b}), c.clicked);
        EXPECT_EQ(looks, c.looks);
        EXPECT_EQ(LookOfKindOne(), c.last);
    }
}

// Takes the pointer off the button for a single poll of the host, `countdown`
// polls after the test arms it.
class GlimpseHost : public ScriptedHost {
public:
    void Poll(Machine& pc) noexcept override {
        ScriptedHost::Poll(pc);
        if (restoreX >= 0) {
            pc.mouse.x = restoreX;
            restoreX = -1;
        }
        if (countdown > 0 && --countdown == 0) {
            restoreX = pc.mouse.x;
            pc.mouse.x = 300;
        }
    }
    int countdown = 0;

private:
    int restoreX = -1;
};

TEST_F(ButtonTest, PointerSeenOffOnceWhilePressedStillClicks) {
    // A pass of the press loop takes under 20 polls, most of them keyboard
    // reads: one of these moments falls on its mouse reading.
    for (int countdown = 1; countdown <= 20; ++countdown) {
        SCOPED_TRACE(countdown);
        auto glimpseStore = std::make_unique<GlimpseHost>();
        GlimpseHost& glimpse = *glimpseStore;
        StartScreen(std::move(glimpseStore));
        looks.clear();
        host().Move(130, 190).Wait(0.1).Down().Wait(0.1);
        host().Then([&glimpse, countdown](Machine&) { glimpse.countdown = countdown; }).Wait(0.1);
        NoteLook().Up().Wait(0.1);
        ButtonArgs b;
        EXPECT_EQ(RunScreen({&b}), 4);
        EXPECT_EQ(looks, std::vector<Look>{Look::pressed});
    }
}

TEST_F(ButtonTest, NegativeKindWidensTheHitAreaAndShowsNoHover) {
    // x 100 less 24: the pointer counts from column 76.
    for (auto [pointerX, clicked] : {std::pair{76, 4}, {75, 0}}) {
        SCOPED_TRACE(pointerX);
        SetUp();
        host().Move(pointerX, 190).Wait(0.8);
        NoteLook().Down().Wait(0.1).Up().Wait(0.1);
        ButtonArgs b;
        b.kind = -1;
        EXPECT_EQ(RunScreen({&b}), clicked);
        EXPECT_EQ(looks, std::vector<Look>{Look::normal});
    }
}

TEST_F(ButtonTest, KindsThreeAndFiveAppearOnlyUnderThePointer) {
    // (100, 180) is the lit top-left corner in the normal and hover styles.
    const struct {
        int kind;
        int firstPass, hovered, afterLeaving;
    } cases[] = {{3, background, 15, background},
                 // the erase takes its colour from below the box, where
                 // the hover look's black ring now lies
                 {5, background, 15, 0},
                 {-3, 15, 15, 15},  // only the exact values are invisible
                 {2, 15, 15, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        int firstPass = -1, hovered = -1;
        host().Then([&](Machine&) { firstPass = GetPixel(100, 180); });
        host().Move(130, 190).Wait(0.8).Then([&](Machine&) { hovered = GetPixel(100, 180); });
        host().Move(300, 300).Wait(0.1);
        ButtonArgs b;
        b.kind = c.kind;
        b.caption = "";
        RunScreen({&b});
        EXPECT_EQ(firstPass, c.firstPass);
        EXPECT_EQ(hovered, c.hovered);
        EXPECT_EQ(GetPixel(100, 180), c.afterLeaving);
    }
}

TEST_F(ButtonTest, KindNineIsNotRedrawnWhenPressed) {
    // A mark inside the row after the hover: kind 9 leaves it, kind 6 paints
    // its pressed look over it.
    for (auto [kind, markStays] : {std::pair{9, true}, {6, false}}) {
        SCOPED_TRACE(kind);
        SetUp();
        host().Move(130, 190).Wait(0.8).Then([](Machine&) { SetPixel(120, 190, 12); });
        host().Down().Wait(0.1).Up().Wait(0.1);
        ButtonArgs b;
        b.kind = kind;
        b.caption = "";
        EXPECT_EQ(RunScreen({&b}), 4);
        EXPECT_EQ(GetPixel(120, 190) == 12, markStays);
    }
}

TEST_F(ButtonTest, UnderlinedLabelShowsTheHandWhileHovered) {
    int hotXWhileHovered = -1;
    host().Move(130, 195).Wait(0.8).Then([&](Machine& pc) { hotXWhileHovered = pc.mouse.hotX; });
    host().Move(300, 300).Wait(0.1);
    ButtonArgs b;
    b.kind = 8;
    b.height = 12;
    RunScreen({&b});
    EXPECT_EQ(hotXWhileHovered, 4);  // the hand
    EXPECT_EQ(Pc().mouse.hotX, 0);   // the arrow again once left
}

TEST_F(ButtonTest, KeyboardShortcutActsAsAClick) {
    for (int pause : {0, 1}) {
        SCOPED_TRACE(pause);
        SetUp();
        ButtonArgs b;
        b.pause = pause;
        state.screenDrawn = 1;
        state.clickedCode = b.code;
        double start = host().now();
        Call(b);
        double waited = host().now() - start;
        EXPECT_EQ(state.clickedCode, b.code);
        EXPECT_EQ(waited >= 0.12 && waited < 0.2, pause == 1) << waited;
        EXPECT_EQ(GetPixel(100, 180), background);  // nothing drawn
    }
}

TEST_F(ButtonTest, FirstPassDrawsTheNormalLookEvenUnderThePointer) {
    host().Move(130, 190).Wait(2.0);
    ButtonArgs b;
    state.screenDrawn = 0;
    double start = host().now();
    Call(b);
    EXPECT_LT(host().now() - start, 0.1);  // returned without a hover pause
    EXPECT_EQ(LookOfKindOne(), Look::normal);
}

TEST_F(ButtonTest, OnlyTheButtonLeftRedrawsItself) {
    ButtonArgs first, second;
    second.x = 300;
    second.code = 5;
    host().Wait(0.01).Then([](Machine&) {
        SetPixel(100, 180, 9);  // marks on both corners after the first pass
        SetPixel(300, 180, 9);
    });
    host().Move(330, 190).Wait(0.8).Move(200, 400).Wait(0.2);
    EXPECT_EQ(RunScreen({&first, &second}), 0);
    EXPECT_EQ(GetPixel(100, 180), 9);
    EXPECT_EQ(GetPixel(300, 180), 15);
}

// An item row of the current level, with the right-button menu.
class ItemButtonTest : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        item.x = 300;
        item.y = 200;
        item.width = 257;
        item.height = 18;
        item.kind = 10;
        item.code = 9;
        item.tooltip = "Info";
        actionPosition = -1;
        state.runItemAction = [](int position) {
            actionPosition = position;
            return 0;
        };
        state.itemAction = 7;
    }
    // Rest on the item, then press and release the right button there.
    ScriptedHost& RightPressOnItem() {
        return host().Move(400, 190).Wait(0.1).Down(true).Wait(0.1);
    }
    ButtonArgs item;
    static inline int actionPosition = -1;
};

TEST_F(ItemButtonTest, ContextMenuSetsTheItemAction) {
    // The menu hangs at (300, 202): rows of 16 from y 205, 117 wide.
    const struct {
        const char* name;
        int x, y;
        bool right;
        int itemAction;
    } cases[] = {{"Supprimer", 350, 230, false, 2},
                 {"Ajouter", 350, 246, false, 3},
                 {"right click outside", 100, 400, true, 0},
                 {"left click outside", 100, 400, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        RightPressOnItem().Up(true).Wait(0.1).Move(c.x, c.y).Wait(0.1).Down(c.right).Wait(0.1).Up(
            c.right);
        EXPECT_EQ(RunScreen({&item}), 0);
        EXPECT_EQ(state.itemAction, c.itemAction);
        EXPECT_EQ(actionPosition, 1);
        EXPECT_EQ(GetPixel(300, 202), background);  // the menu is gone
    }
}

TEST_F(ItemButtonTest, RightButtonOpensTheMenuOnlyOnItemCodes) {
    // Code 53 is the last item; 54 gets its tooltip at once instead.
    for (int code : {9, 53, 54}) {
        SCOPED_TRACE(code);
        SetUp();
        item.code = code;
        int seenAtMenuCorner = -1, seenAtTooltip = -1;
        RightPressOnItem().Then([&](Machine&) {
            seenAtMenuCorner = GetPixel(300, 202);
            seenAtTooltip = GetPixel(410, 202);
        });
        host().Up(true).Wait(0.1).Move(100, 400).Wait(0.1).Click(100, 400, true);
        RunScreen({&item});
        bool menu = code <= 53;
        EXPECT_EQ(seenAtMenuCorner, menu ? 15 : background);
        EXPECT_EQ(seenAtTooltip, menu ? 15 : 1);
        EXPECT_EQ(actionPosition, menu ? code - 8 : -1);
    }
}

TEST_F(ItemButtonTest, TooltipGoesAboveFromRow318) {
    for (auto [bottom, tooltipY] : {std::pair{318, 288}, {317, 319}, {300, 302}}) {
        SCOPED_TRACE(bottom);
        SetUp();
        item.y = bottom;
        item.code = 20;
        int top = -1, below = -1;
        host().Move(400, 300).Wait(0.8).Then([&](Machine&) {
            top = GetPixel(410, tooltipY);
            below = GetPixel(410, tooltipY + 9);
        });
        host().Move(100, 450);
        RunScreen({&item});
        EXPECT_EQ(top, 1);
        EXPECT_EQ(below, 1);
        EXPECT_NE(GetPixel(410, tooltipY), 1);  // put back afterwards
    }
}

TEST_F(ButtonTest, PanelButtonOpensItsMenuThroughTheHook) {
    static int openedFor = 0;
    openedFor = 0;
    state.openPanelMenu = [] {
        openedFor = state.menuCode;
        state.menuChosen = -1;  // as after a choice in the menu
    };
    ButtonArgs panel;
    panel.kind = 6;
    panel.code = 113;
    panel.opensMenu = -1;
    panel.width = 93;
    panel.height = 16;
    host().Move(130, 190).Wait(0.1);
    EXPECT_EQ(RunScreen({&panel}), 0);
    EXPECT_EQ(openedFor, 113);
    EXPECT_EQ(state.menuChosen, 0);
}

}  // namespace
