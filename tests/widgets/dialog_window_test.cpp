#include "widgets/dialog_window.h"

#include "dialog_fixture.h"

namespace {

// A 300 x 135 dialog centred on row 220: left 170, bottom 288, top 153; its
// drag handle spans x 174 to 467 (447 with a close box), y 156 to 171.
constexpr int width = 300;
constexpr int height = 135;
constexpr int openLeft = 170;
constexpr int openBottom = 288;
constexpr int openTop = openBottom - height;

class DialogWindowTest : public DialogScreenTest {
protected:
    void SetUp() override {
        DialogScreenTest::SetUp();
        PaintPattern();
        before = Screen();
    }

    // A fresh host and screen for the next case of a table.
    void Restart() {
        host = ScriptedHost();
        SetUp();
        opened.clear();
        contentsDrawn = 0;
    }

    // A dialog's own loop: open, then poll the title bar on every pass.
    void RunDialog(int closeBox = 0) {
        RunsUntilScriptEnds([&] {
            state.screenDrawn = 0;
            for (;;) {
                DialogWindow(-1, -1, width, height, "Gestionnaire", 1, closeBox, 2);
                if (state.screenDrawn == 0) {
                    ++contentsDrawn;
                    if (contentsDrawn == 1) opened = Screen();
                }
                state.screenDrawn = 1;
            }
        });
    }

    // Whether the window now stands `dx`, `dy` from where it opened, drawn
    // exactly as it was there.
    bool WindowMovedBy(int dx, int dy) {
        ScreenPixels now = Screen();
        for (int y = openTop - 2; y <= openBottom + 1; ++y) {
            for (int x = openLeft - 1; x <= openLeft + width + 2; ++x) {
                if (PixelOf(now, x + dx, y + dy) != PixelOf(opened, x, y)) return false;
            }
        }
        return true;
    }

    ScreenPixels before;
    ScreenPixels opened;
    int contentsDrawn = 0;
};

TEST_F(DialogWindowTest, OpensCentredOnRow220AndAsksForItsContents) {
    struct Case {
        int width, height, left, bottom;
    };
    for (Case c : {Case{300, 135, 170, 288}, Case{365, 90, 138, 265}, Case{451, 100, 94, 270}}) {
        state.screenDrawn = 0;
        DialogWindow(-1, -1, c.width, c.height, "Titre", 1, 0, 1);
        EXPECT_EQ(state.windowX, c.left) << c.width;
        EXPECT_EQ(state.windowY, c.bottom) << c.width;
        EXPECT_EQ(state.windowWidth, c.width);
        EXPECT_EQ(state.windowHeight, c.height);
        EXPECT_EQ(state.screenDrawn, 0);
        CloseDialog(1);
    }
    EXPECT_EQ(Differences(Screen(), before), 0);
}

TEST_F(DialogWindowTest, PressAndReleaseWithoutMovingChangesNothing) {
    host.Move(250, 160).Down().Up();
    RunDialog();
    EXPECT_EQ(contentsDrawn, 1);
    EXPECT_EQ(state.windowX, openLeft);
    EXPECT_EQ(state.windowY, openBottom);
    EXPECT_EQ(Differences(Screen(), opened), 0);
}

TEST_F(DialogWindowTest, DragMovesTheWindowAndRestoresWhatWasUnderIt) {
    host.Move(250, 160).Down().Move(260, 165).Up();
    RunDialog();
    EXPECT_EQ(state.windowX, openLeft + 10);
    EXPECT_EQ(state.windowY, openBottom + 5);
    EXPECT_EQ(contentsDrawn, 2);
    EXPECT_TRUE(WindowMovedBy(10, 5));
    // the strip the window left is the screen from before it opened
    EXPECT_EQ(Differences(Screen(), before, openLeft - 1, openTop - 2, openLeft + 8, openBottom),
              0);
    EXPECT_EQ(Differences(Screen(), before, openLeft, openTop - 2, 639, openTop + 2), 0);
}

TEST_F(DialogWindowTest, OutlineFollowsThePointerAndLeavesNoTrace) {
    ScreenPixels midDrag;
    host.Move(250, 160).Down().Move(300, 200).Wait(0.1).Then([&](Machine&) { midDrag = Screen(); });
    host.Move(250, 160).Up();
    RunDialog();
    ASSERT_FALSE(midDrag.empty());
    // top and bottom edges of the outline, 50 right and 40 down
    int outlineTop = openTop + 40 - 2;
    int outlineBottom = openTop + 40 + height + 1;
    EXPECT_GT(
        Differences(midDrag, opened, openLeft + 50, outlineTop, openLeft + 50 + width, outlineTop),
        0);
    EXPECT_GT(Differences(midDrag, opened, openLeft + 50, outlineBottom, openLeft + 50 + width,
                          outlineBottom),
              0);
    // dropped back at its own place: nothing moved, nothing left behind
    EXPECT_EQ(contentsDrawn, 1);
    EXPECT_EQ(Differences(Screen(), opened), 0);
}

TEST_F(DialogWindowTest, DragStopsAtTheScreenEdges) {
    struct Case {
        int toX, toY;
        int left, bottom;
    };
    // the window cannot come nearer than 2 pixels to the top and left edges,
    // nor go below row 478 or past column 637
    for (Case c : {Case{0, 160, 2, openBottom}, Case{250, 479, openLeft, 478},
                   Case{639, 160, 637 - width, openBottom}, Case{250, 0, openLeft, 2 + height}}) {
        Restart();
        host.Move(250, 160).Down().Move(c.toX, c.toY).Up();
        RunDialog();
        EXPECT_EQ(state.windowX, c.left) << c.toX << "," << c.toY;
        EXPECT_EQ(state.windowY, c.bottom) << c.toX << "," << c.toY;
    }
}

TEST_F(DialogWindowTest, PointerIsConfinedWhileDraggingAndFreedAfter) {
    MouseDriverState during;
    host.Move(250, 160).Down().Move(255, 162).Then([&](Machine& pc) { during = pc.mouse; });
    host.Up();
    RunDialog();
    // grab point (250, 160): x from 250 - 170 + 2, to 250 - 300 - 170 + 637
    EXPECT_EQ(during.minX, 82);
    EXPECT_EQ(during.maxX, 417);
    EXPECT_EQ(during.minY, 135 + 160 - 288 + 2);
    EXPECT_EQ(during.maxY, 160 - 288 + 478);
    const MouseDriverState& after = Pc().mouse;
    EXPECT_EQ(after.minX, 0);
    EXPECT_EQ(after.maxX, 640);
    EXPECT_EQ(after.minY, 0);
    EXPECT_EQ(after.maxY, 480);
}

TEST_F(DialogWindowTest, CloseBoxEndOfTheTitleBarIsNoHandle) {
    struct Case {
        int closeBox;
        int grabX;
        bool drags;
    };
    int right = openLeft + width;
    for (Case c : {Case{0, right - 3, true}, Case{0, right - 2, false}, Case{-1, right - 21, true},
                   Case{-1, right - 20, false}, Case{-1, openLeft + 4, true},
                   Case{-1, openLeft + 3, false}}) {
        Restart();
        host.Move(c.grabX, 165).Down().Move(c.grabX - 10, 175).Up();
        RunDialog(c.closeBox);
        EXPECT_EQ(state.windowX != openLeft, c.drags) << c.closeBox << " at " << c.grabX;
    }
}

// A box at level 1 over a dialog at level 2 keeps its own background: each
// close puts back exactly what its own window covered.
TEST_F(DialogWindowTest, LevelsKeepTheirOwnBackgrounds) {
    state.screenDrawn = 0;
    DialogWindow(-1, -1, 300, 200, "Parcourir", 1, -1, 2);
    ScreenPixels underBox = Screen();
    int outer[4] = {state.windowX, state.windowY, state.windowWidth, state.windowHeight};

    state.screenDrawn = 0;
    DialogWindow(-1, -1, 200, 90, "Erreur", 4, 0, 1);
    EXPECT_GT(Differences(Screen(), underBox), 0);
    CloseDialog(1);
    EXPECT_EQ(Differences(Screen(), underBox), 0);

    state.windowX = outer[0];
    state.windowY = outer[1];
    state.windowWidth = outer[2];
    state.windowHeight = outer[3];
    CloseDialog(2);
    EXPECT_EQ(Differences(Screen(), before), 0);
}

TEST_F(DialogWindowTest, UnknownLevelDrawsNothing) {
    for (int level : {0, 4, -1}) {
        state.screenDrawn = 0;
        DialogWindow(-1, -1, 300, 135, "Titre", 1, 0, level);
        CloseDialog(level);
    }
    EXPECT_EQ(Differences(Screen(), before), 0);
}

}  // namespace
