/*
 * Checks the two ways a picture file reaches the screen: LoadPicture puts it into a numbered slot
 * of the icon store for DrawPicture to draw, and DrawPictureFile draws it without a slot. The
 * tests write small fixture files, draw them, and compare the pixels that differ from the
 * background with an expected map. The two ways differ in which values are see-through and in how
 * large a picture may be. The store and loadCause are shared state, so refused loads are also
 * checked for leaving the store untouched.
 */
#include "display/picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "core/shared_state.h"
#include "display/drawing_data.h"
#include "drawn_screen.h"

namespace {

using Pixels = std::map<std::pair<int, int>, int>;

class PictureTest : public DrawnScreenTest {};

// Three rows: every special value, then plain colours.
constexpr const char* specialPicture =
    "3\r\n"
    "3,10,6\r\n"
    "9,0,15\r\n"
    "12 6 5\r\n";

// The file runs row by row, but the store is indexed by slot, column and row, hence the swapped
// indices below. Element [0][0] holds the side, so pixels start at index 1. Values 6 and 9 must
// arrive unchanged, because they are translated only when drawn.
TEST_F(PictureTest, LoadKeepsValuesAsReadColumnThenRow) {
    WriteFixture("edit.pkb", specialPicture);
    ASSERT_TRUE(LoadPicture("edit.pkb", 3, loadCause)) << loadCause;
    EXPECT_EQ(Drawing().iconStore[3][0][0], 3);
    const int rows[3][3] = {{3, 10, 6}, {9, 0, 15}, {12, 6, 5}};
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 3; ++column) {
            EXPECT_EQ(Drawing().iconStore[3][column][row], rows[row - 1][column - 1]);
        }
    }
}

TEST_F(PictureTest, StoreTranslatesSixAndNineAndSkipsThreeAndTenEveryTime) {
    WriteFixture("edit.pkb", specialPicture);
    ASSERT_TRUE(LoadPicture("edit.pkb", 3, loadCause)) << loadCause;
    // Keys are x, then y. In the top row 3 and 10 leave no pixel, and 6 comes out as 3 at x = 20 +
    // 2. In the next row 9 comes out as 1, while 0 is a visible black pixel, not a gap.
    const Pixels expected = {{{22, 40}, 3},  {{20, 41}, 1}, {{21, 41}, 0}, {{22, 41}, 15},
                             {{20, 42}, 12}, {{21, 42}, 3}, {{22, 42}, 5}};
    DrawPicture(20, 40, 3);
    EXPECT_EQ(ChangedPixels(), expected);
    DrawPicture(20, 40, 3);  // the store still holds 6, so it is cyan again
    EXPECT_EQ(ChangedPixels(), expected);
    EXPECT_EQ(Drawing().iconStore[3][3][1], 6);
}

TEST_F(PictureTest, ASlotChangedAfterItWasDrawnIsDrawnAsItIsNow) {
    WriteFixture("edit.pkb", specialPicture);
    ASSERT_TRUE(LoadPicture("edit.pkb", 3, loadCause)) << loadCause;
    DrawPicture(20, 40, 3);
    FillBox(0, 0, 639, 479, background);
    Drawing().iconStore[3][0][0] = 1;
    Drawing().iconStore[3][1][1] = 9;
    // The store was written directly here, so the change has to be announced before the next draw.
    // The slot now has side 1 and a single 9, which shows as one pixel of colour 1.
    DrawingDataChanged();
    DrawPicture(20, 40, 3);
    EXPECT_EQ(ChangedPixels(), (Pixels{{{20, 40}, 1}}));
}

// The first draw matters: it gives the drawing code a chance to hold on to the old picture. Unlike
// the test above, nothing calls DrawingDataChanged, so LoadPicture alone must make the new picture
// take effect.
TEST_F(PictureTest, ASlotLoadedAgainIsDrawnAsLoaded) {
    WriteFixture("edit.pkb", specialPicture);
    ASSERT_TRUE(LoadPicture("edit.pkb", 3, loadCause)) << loadCause;
    DrawPicture(20, 40, 3);
    FillBox(0, 0, 639, 479, background);
    WriteFixture("edit.pkb", "1\r\n14\r\n");
    ASSERT_TRUE(LoadPicture("edit.pkb", 3, loadCause)) << loadCause;
    DrawPicture(20, 40, 3);
    EXPECT_EQ(ChangedPixels(), (Pixels{{{20, 40}, 14}}));
}

// The three rows of specialPicture where its pixels, or the eight-pixel
// words they are drawn in, meet an edge of the screen.
struct PictureEdge {
    const char* label;
    int x, y;
};

class PictureEdgeTest : public DrawnScreenTest,
                        public ::testing::WithParamInterface<PictureEdge> {};

TEST_P(PictureEdgeTest, ShowsOnlyThePixelsOnTheScreen) {
    const PictureEdge& c = GetParam();
    WriteFixture("edit.pkb", specialPicture);
    ASSERT_TRUE(LoadPicture("edit.pkb", 3, loadCause)) << loadCause;
    DrawPicture(c.x, c.y, 3);
    // What specialPicture looks like once drawn: -1 stands for the see-through 3 and 10, and the
    // other entries are colours after translation.
    const int drawn[3][3] = {{-1, -1, 3}, {1, 0, 15}, {12, 3, 5}};
    Pixels expected;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            int x = c.x + column, y = c.y + row;
            bool onScreen = x >= 0 && x < 640 && y >= 0 && y < 480;
            if (onScreen && drawn[row][column] >= 0) expected[{x, y}] = drawn[row][column];
        }
    }
    EXPECT_EQ(ChangedPixels(), expected);
}

// At x = 634 the pixels end at 636, but eight pixels from there would run to 641, past the last
// column 639. At x = 638 the third column itself falls outside. At y = 478 two rows show and the
// third is cut.
INSTANTIATE_TEST_SUITE_P(Cases, PictureEdgeTest,
                         ::testing::Values(PictureEdge{"Inside", 300, 200},
                                           PictureEdge{"WordPastTheRight", 634, 200},
                                           PictureEdge{"PixelsPastTheRight", 638, 200},
                                           PictureEdge{"PastTheLeft", -1, 200},
                                           PictureEdge{"PastTheTop", 300, -1},
                                           PictureEdge{"PastTheBottom", 300, 478}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PictureTest, FileDrawShowsTenButNotMinusOneOrThree) {
    WriteFixture("Menu.pkb", "2\r\n10,-1\r\n3,6\r\n");
    DrawPictureFile(100, 50, "Menu.pkb");
    // The lower row gives one pixel: 3 is skipped and 6 becomes 3, the same translation as from
    // the store.
    EXPECT_EQ(ChangedPixels(), (Pixels{{{100, 50}, 10}, {{101, 51}, 3}}));
}

TEST_F(PictureTest, TenIsLightGreenFromTheFileButTransparentFromTheStore) {
    WriteFixture("rep.pkb", "1\r\n10\r\n");
    DrawPictureFile(5, 6, "rep.pkb");
    EXPECT_EQ(ChangedPixels(), (Pixels{{{5, 6}, 10}}));
    // Wipes the pixel drawn from the file, so that anything found afterwards comes from the slot.
    FillBox(0, 0, 639, 479, background);
    ASSERT_TRUE(LoadPicture("rep.pkb", 15, loadCause)) << loadCause;
    DrawPicture(5, 6, 15);
    EXPECT_TRUE(ChangedPixels().empty());
}

TEST_F(PictureTest, OneByOnePictureSetsOnlyItsCorner) {
    WriteFixture("up.pkb", "1,14");
    ASSERT_TRUE(LoadPicture("up.pkb", 1, loadCause)) << loadCause;
    // This is the last pixel of the screen, so a write of more than one pixel would run past its
    // end.
    DrawPicture(639, 479, 1);
    EXPECT_EQ(ChangedPixels(), (Pixels{{{639, 479}, 14}}));
}

// Drawing takes any slot number: 0, -1 and 16 lie outside the usable slots 1 to 15 and are
// ignored.
TEST_F(PictureTest, TransparentEmptyAndUnknownSlotsDrawNothing) {
    WriteFixture("his.pkb", "2\r\n3,10\r\n10,3\r\n");
    ASSERT_TRUE(LoadPicture("his.pkb", 4, loadCause)) << loadCause;
    DrawPicture(0, 0, 4);
    DrawPicture(0, 0, 5);  // never loaded
    DrawPicture(0, 0, 0);
    DrawPicture(0, 0, -1);
    DrawPicture(0, 0, 16);
    EXPECT_TRUE(ChangedPixels().empty());
}

TEST_F(PictureTest, LargestPictureFillsItsSideOnly) {
    std::string file = "33\r\n";
    for (int i = 0; i < 33 * 33; ++i) file += "4,";
    WriteFixture("gp2.pkb", file);
    ASSERT_TRUE(LoadPicture("gp2.pkb", 5, loadCause)) << loadCause;
    DrawPicture(10, 10, 5);
    Pixels changed = ChangedPixels();
    EXPECT_EQ(changed.size(), 33u * 33u);
    EXPECT_EQ(changed.begin()->first, (std::pair<int, int>{10, 10}));
    // The map is ordered by x, then y, so its first and last keys are opposite corners. A side of
    // 33 from 10 ends at 10 + 33 - 1 = 42.
    EXPECT_EQ(changed.rbegin()->first, (std::pair<int, int>{42, 42}));
}

// Side 0 is a valid load, not a refusal. Slot 14 is filled first, so that the zero found at [1][1]
// shows that the load cleared the old pixels as well as the side.
TEST_F(PictureTest, SideZeroIsAPictureWithNoPixels) {
    WriteFixture("favoris.pkb", "2\r\n1,2\r\n4,5\r\n");
    ASSERT_TRUE(LoadPicture("favoris.pkb", 14, loadCause)) << loadCause;
    WriteFixture("up.pkb", "0\r\n");
    ASSERT_TRUE(LoadPicture("up.pkb", 14, loadCause)) << loadCause;
    EXPECT_EQ(Drawing().iconStore[14][0][0], 0);
    EXPECT_EQ(Drawing().iconStore[14][1][1], 0) << "the slot's old picture is gone";
    DrawPicture(0, 0, 14);
    DrawPictureFile(0, 0, "up.pkb");
    EXPECT_TRUE(ChangedPixels().empty());
}

// Only the icon store stops at 33; a file drawn straight may be larger, and
// the screen's edge clips it.
TEST_F(PictureTest, FileDrawTakesPicturesLargerThanTheStore) {
    std::string file = "40\r\n";
    for (int i = 0; i < 40 * 40; ++i) file += "4,";
    WriteFixture("Menu.pkb", file);
    DrawPictureFile(10, 10, "Menu.pkb");
    Pixels changed = ChangedPixels();
    EXPECT_EQ(changed.size(), 40u * 40u);
    EXPECT_EQ(changed.rbegin()->first, (std::pair<int, int>{49, 49}));
    FillBox(0, 0, 639, 479, background);
    DrawPictureFile(620, 470, "Menu.pkb");
    // From (620, 470) only columns 620 to 639 and rows 470 to 479 are left, 20 by 10 of the 40 by
    // 40 pixels.
    EXPECT_EQ(ChangedPixels().size(), 20u * 10u);
}

struct PictureRefusal {
    const char* label;
    std::string bytes;  // empty: no file at all
    std::string cause;
    // Left out in a case, it is an empty map: the file must draw nothing.
    Pixels fileDraw = {};  // what DrawPictureFile shows of it
};

void PrintTo(const PictureRefusal& c, std::ostream* out) { *out << c.label; }

class PictureRefusalTest : public DrawnScreenTest,
                           public ::testing::WithParamInterface<PictureRefusal> {};

TEST_P(PictureRefusalTest, LoadRefusesAndLeavesTheStoreAsItWas) {
    WriteFixture("favoris.pkb", "2\r\n1,2\r\n4,5\r\n");
    ASSERT_TRUE(LoadPicture("favoris.pkb", 14, loadCause)) << loadCause;
    // Has the store's own shape, 16 slots of 34 by 34, because index 0 is kept apart from the 33
    // pixel positions. The whole store is compared, so a stray write into another slot would show
    // too.
    int16_t before[16][34][34];
    std::memcpy(before, Drawing().iconStore, sizeof before);
    if (!GetParam().bytes.empty()) WriteFixture("info.pkb", GetParam().bytes);

    // Aims at the slot that already holds a picture, so a load that stored values before meeting
    // the fault would be caught.
    EXPECT_FALSE(LoadPicture("info.pkb", 14, loadCause));
    EXPECT_EQ(loadCause, GetParam().cause);
    EXPECT_EQ(std::memcmp(before, Drawing().iconStore, sizeof before), 0);
}

// A file that breaks off or holds a bad value draws nothing at all. "OneValueShort" has three good
// colours before its end, and none of them may appear.
TEST_P(PictureRefusalTest, FileDrawShowsOnlyWhatTheFileMayHold) {
    if (!GetParam().bytes.empty()) WriteFixture("info.pkb", GetParam().bytes);
    DrawPictureFile(0, 0, "info.pkb");
    EXPECT_EQ(ChangedPixels(), GetParam().fileDraw);
}

// A refused side is reported without a line, a refused colour with the line it stands on. The last
// case is refused for the store but is a valid file to draw: three of its values are -1, which
// leaves the single black pixel at column 1, row 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureRefusalTest,
    ::testing::Values(
        PictureRefusal{"Missing", "", "fichier introuvable"},
        PictureRefusal{"OneValueShort", "2\r\n1,2\r\n4\r\n", "fin de fichier inattendue, ligne 3"},
        PictureRefusal{"NotANumber", "2\r\n1,2\r\n4,x\r\n", "nombre attendu, ligne 3"},
        PictureRefusal{"SideTooLarge", "34\r\n1\r\n", "c\x93t\x82 34 hors limites (0 \x85 33)"},
        PictureRefusal{"SideNegative", "-2\r\n", "c\x93t\x82 -2 hors limites (0 \x85 33)"},
        PictureRefusal{"ColourSixteen", "2\r\n1,2\r\n16,0\r\n",
                       "couleur 16 hors limites (0 \x85 15), ligne 3"},
        PictureRefusal{"MinusOneInAnIcon", "2\r\n-1,0\r\n-1,-1\r\n",
                       "couleur -1 hors limites (0 \x85 15), ligne 2",
                       Pixels{{{1, 0}, 0}}}),  // -1 is transparent from a file
    [](const auto& info) { return std::string(info.param.label); });

// The file itself is good, so the slot number is the only reason to refuse. Slot 0 exists in the
// array but takes no picture.
TEST_F(PictureTest, SlotOutsideTheStoreIsRefused) {
    WriteFixture("up.pkb", "1,14");
    int16_t before[16][34][34];
    std::memcpy(before, Drawing().iconStore, sizeof before);
    EXPECT_FALSE(LoadPicture("up.pkb", 0, loadCause));
    EXPECT_FALSE(LoadPicture("up.pkb", 16, loadCause));
    EXPECT_EQ(std::memcmp(before, Drawing().iconStore, sizeof before), 0);
}

}  // namespace
