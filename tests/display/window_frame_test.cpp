#include "display/window_frame.h"

#include <gtest/gtest.h>

#include "display/machine.h"
#include "display/platform.h"

// Found by argument lookup, so it lives beside FrameRect.
void PrintTo(const FrameRect& r, std::ostream* out) {
    *out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

namespace {

TEST(WindowFrame, FitsTheLargestIntegerScaleCentred) {
    struct Case {
        int width, height;
        Letterbox expected;
    };
    const Case cases[] = {
        {640, 480, {1, 0, 0}},     {1366, 768, {1, 363, 144}}, {1920, 1080, {2, 320, 60}},
        {1280, 960, {2, 0, 0}},    {1279, 960, {1, 319, 240}}, {3840, 2160, {4, 640, 120}},
        {600, 400, {1, -20, -40}},  // smaller than the screen: scale 1, cut at the edges
    };
    for (const Case& c : cases) {
        Letterbox box = FitFrame(c.width, c.height);
        EXPECT_EQ(box.scale, c.expected.scale) << c.width << "x" << c.height;
        EXPECT_EQ(box.left, c.expected.left) << c.width << "x" << c.height;
        EXPECT_EQ(box.top, c.expected.top) << c.width << "x" << c.height;
    }
}

TEST(WindowFrame, FirstScaleIsTheOneAskedForClampedToTheDisplay) {
    struct Case {
        int requested, width, height, expected;
    };
    const Case cases[] = {
        {0, 1366, 768, 1},  {0, 1920, 1080, 2}, {0, 1280, 1024, 2}, {3, 1280, 1024, 2},
        {1, 1920, 1080, 1}, {2, 3840, 2160, 2}, {0, 3840, 2160, 4}, {0, 800, 480, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstScale(c.requested, c.width, c.height), c.expected)
            << c.requested << " on " << c.width << "x" << c.height;
    }
}

TEST(WindowFrame, ChangedRectsCoverEveryChangeAndNothingElse) {
    std::vector<uint8_t> before(size_t(screenWidth) * screenHeight, 0);
    EXPECT_TRUE(ChangedRects(before, before).empty());
    std::vector<uint8_t> after = before;
    auto set = [&](int x, int y) { after[size_t(y) * screenWidth + x] = 15; };
    set(10, 5);
    set(20, 6);  // the next row: one rectangle
    set(600, 400);
    set(0, 479);
    set(639, 479);
    std::vector<FrameRect> rects = ChangedRects(before, after);
    std::vector<FrameRect> expected = {{10, 5, 11, 2}, {600, 400, 1, 1}, {0, 479, 640, 1}};
    EXPECT_EQ(rects, expected);
    EXPECT_EQ(ChangedRects({}, after), (std::vector<FrameRect>{{0, 0, 640, 480}}));
}

TEST(WindowFrame, BuilderCentresTheTextScreenAndRedoesOnlyWhatChanged) {
    ResetMachine(nullptr, "/tmp");
    Machine& pc = Pc();
    // The pointer in text mode inverts its cell: the top left cell is lit,
    // whatever the font.
    pc.mouse.visibility = 0;
    pc.mouse.x = 0;
    pc.mouse.y = 0;
    FrameBuilder builder;
    EXPECT_EQ(builder.Build(pc, true), (std::vector<FrameRect>{{0, 0, 640, 480}}));
    const Frame& frame = builder.frame();
    ASSERT_EQ(frame.size(), size_t(screenWidth) * screenHeight);
    EXPECT_EQ(frame[39 * screenWidth], 0xFF000000u);   // band above
    EXPECT_EQ(frame[40 * screenWidth], 0xFFAAAAAAu);   // the cell lit in colour 7
    EXPECT_EQ(frame[440 * screenWidth], 0xFF000000u);  // band below
    EXPECT_TRUE(builder.Build(pc, true).empty());

    pc.mouse.visibility = -1;  // the cell goes dark: only its 8 x 16 pixels change
    EXPECT_EQ(builder.Build(pc, true), (std::vector<FrameRect>{{0, 40, 8, 16}}));
    EXPECT_EQ(frame[40 * screenWidth], 0xFF000000u);

    pc.vga.graphicsMode = true;  // all black but one pixel: the bands change
    pc.vga.pixels[0] = 4;
    EXPECT_EQ(builder.Build(pc, true),
              (std::vector<FrameRect>{{0, 0, 640, 40}, {0, 440, 640, 40}}));
    EXPECT_EQ(frame[0], 0xFFAA0000u);  // red, 42 of 63 widened
    pc.vga.palette[4] = {63, 0, 0};    // a new palette redoes the whole frame
    EXPECT_EQ(builder.Build(pc, true), (std::vector<FrameRect>{{0, 0, 640, 480}}));
    EXPECT_EQ(frame[0], 0xFFFF0000u);
}

// A pointer that alone moved over an unchanged screen is worked out where it
// was and is only; the frame and the rectangles are those of a whole
// comparison.
TEST(WindowFrame, PointerMovedAloneGivesWhatAWholeComparisonGives) {
    ResetMachine(nullptr, "/tmp");
    Machine& pc = Pc();
    pc.vga.graphicsMode = true;
    for (size_t i = 0; i < pc.vga.pixels.size(); ++i) pc.vga.pixels[i] = uint8_t(i * 7 % 16);
    pc.mouse.screenMask.fill(0x00FF);
    pc.mouse.pointerMask.fill(0xF00F);
    pc.mouse.visibility = 0;
    struct Place {
        int x, y, hotY, visibility;
    };
    const Place places[] = {
        {100, 100, 0, 0},  {104, 108, 0, 0},  // overlapping rows
        {300, 400, 0, 0},  {300, 2, 5, 0},    // far apart; cut at the top
        {639, 479, 0, 0},  {10, 470, -8, 0},  // cut at the bottom
        {10, 470, -8, -1}, {50, 60, 0, 0},    // hidden, shown again
        {50, 60, 0, 0},                       // no move at all
        {400, 64, 0, 0},   {406, 60, 0, 0},   // the same rows far apart; overlapping both ways
        {0, 200, 0, 0},                       // at the left edge
    };
    FrameBuilder moved, whole;
    moved.Build(pc, true);
    whole.Build(pc, true);
    for (const Place& place : places) {
        pc.mouse.x = place.x;
        pc.mouse.y = place.y;
        pc.mouse.hotY = place.hotY;
        pc.mouse.visibility = place.visibility;
        EXPECT_EQ(moved.Build(pc, true, true), whole.Build(pc, true)) << place.x << "," << place.y;
        EXPECT_TRUE(moved.frame() == whole.frame()) << place.x << "," << place.y;
    }
}

}  // namespace
