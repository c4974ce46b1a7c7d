/*
 * Runs the about box against scripted mouse and keyboard input and checks how it closes, moves and
 * draws. Each test first queues its input on the host and then calls ShowAboutBox through Returns,
 * as the box plays the script while it is open. What is on screen during that time has to be
 * captured by Then steps, because closing the box puts the old screen back.
 */
#include "desktop/about_box.h"

#include "command_fixture.h"

namespace {

// Centred: 300 x 180 with its bottom at row 310, so its top is row 130.
constexpr int boxLeft = 170;
constexpr int boxBottom = 310;
constexpr int boxWidth = 300;
constexpr int boxHeight = 180;

class AboutBoxTest : public CommandTest {
protected:
    // The Ok button sits 8 pixels in from the right, 7 up from the bottom.
    void ClickOk(int dx = 0, int dy = 0) {
        // For the box at its first place this is the point (437, 293); dx and dy follow a box that
        // has been dragged.
        host().Move(boxLeft + boxWidth - 33 + dx, boxBottom - 17 + dy).Wait(0.2).Down().Up();
    }
    // Drags the title bar by (dx, dy).
    void DragTitle(int dx, int dy) {
        int x = boxLeft + 100;
        int y = boxBottom - boxHeight + 10;
        // Goes by way of a halfway point: a drag by (30, 20) runs from (270, 140) through (285,
        // 150) to (300, 160).
        host().Move(x, y).Down().Move(x + dx / 2, y + dy / 2).Move(x + dx, y + dy).Wait(0.1).Up();
    }
    ScreenPixels Inside(int dx, int dy) {
        return Area(boxLeft + dx, boxBottom - boxHeight + dy, boxLeft + boxWidth + dx,
                    boxBottom + dy);
    }
};

TEST_F(AboutBoxTest, ClosesWithOkAloneAndTheScreenComesBack) {
    ScreenPixels before = Screen();
    bool drawn = false;
    host().Wait(0.2).Then([&](Machine&) { drawn = Screen() != before; });
    // The last click here lands inside the box but off the button, the one before it outside the
    // box.
    host().Key("<Enter>").Key("o").Key("<Up>").Click(50, 50).Click(boxLeft + 150, boxBottom - 50);
    host().Click(boxLeft + 150, boxBottom - 50, true);
    EXPECT_FALSE(Returns(ShowAboutBox)) << "only Ok and Escape close the box";
    EXPECT_TRUE(drawn);

    // The first run ended with the box still open, so the second needs a new start and a new
    // picture of the screen.
    Start();
    before = Screen();
    ClickOk();
    ASSERT_TRUE(Returns(ShowAboutBox));
    EXPECT_TRUE(Screen() == before);
    EXPECT_EQ(state.clickedCode, 0);
    EXPECT_EQ(state.menuCommand, 0.0f);
}

TEST_F(AboutBoxTest, EscapeClosesItLikeOk) {
    ScreenPixels before = Screen();
    host().Wait(0.2).Key("<Esc>");
    ASSERT_TRUE(Returns(ShowAboutBox));
    EXPECT_TRUE(Screen() == before);
    EXPECT_EQ(state.clickedCode, 0);
}

// The box dragged 30 to the right and 20 down looks the same at its new
// place, and Ok is found there.
TEST_F(AboutBoxTest, MovesByItsTitleBarWithItsContents) {
    ScreenPixels before = Screen();
    ScreenPixels atFirst, afterDrag;
    int movedX = 0, movedY = 0;
    host().Wait(0.2).Then([&](Machine&) { atFirst = Inside(0, 0); });
    DragTitle(30, 20);
    host().Wait(0.2).Then([&](Machine&) {
        afterDrag = Inside(30, 20);
        movedX = state.windowX;
        movedY = state.windowY;
    });
    ClickOk(30, 20);
    ASSERT_TRUE(Returns(ShowAboutBox));
    EXPECT_EQ(movedX, boxLeft + 30);
    EXPECT_EQ(movedY, boxBottom + 20);
    // Had the capturing steps not run, two empty pictures would compare equal.
    ASSERT_FALSE(atFirst.empty());
    EXPECT_TRUE(afterDrag == atFirst);
    EXPECT_TRUE(Screen() == before);
}

TEST_F(AboutBoxTest, TextsStandWhereTheyBelongAndStayInsideTheBox) {
    if (!fontLoaded) GTEST_SKIP() << "no Mainfont.pkf in the sample home";
    FillBox(0, 0, screenWidth - 1, screenHeight - 1, 14);
    int top = boxBottom - boxHeight;
    // The -1 makes the final check fail if the counting step never runs.
    int titleInk = 0, creditInk = 0, contactInk = 0, changedOutside = -1;
    host().Wait(0.2).Then([&](Machine&) {
        titleInk = CountColour(4, boxLeft + 55, top + 36, boxLeft + 200, top + 48);
        creditInk = CountColour(1, boxLeft + 55, top + 51, boxLeft + 200, top + 63);
        contactInk = CountColour(0, boxLeft + 10, top + 137, boxLeft + 200, top + 149);
        // A line too long for the box would run out over the yellow screen.
        int whole = CountColour(14, 0, 0, screenWidth - 1, screenHeight - 1);
        // The rectangle takes in the frame around the box: columns 169 to 472 and rows 128 to 311,
        // which is the 304 x 184 of windowArea.
        int inBox = CountColour(14, boxLeft - 1, top - 2, boxLeft + boxWidth + 2, boxBottom + 1);
        int windowArea = (boxWidth + 4) * (boxHeight + 4);
        // The area outside the window less the yellow pixels still found there leaves the number
        // that were drawn over.
        changedOutside = (screenWidth * screenHeight - windowArea) - (whole - inBox);
    });
    ClickOk();
    ASSERT_TRUE(Returns(ShowAboutBox));
    EXPECT_GT(titleInk, 20);
    EXPECT_GT(creditInk, 20);
    EXPECT_GT(contactInk, 20);
    EXPECT_EQ(changedOutside, 0);
}

}  // namespace
