// The sample home's pictures against the places the screens draw them: each
// icon loads into its slot, uses only colours that stay visible in the icon
// store, and keeps its drawing inside the part of its square that its button
// or row leaves free.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "core/shared_state.h"
#include "display/drawing_data.h"
#include "display/picture.h"
#include "display/platform.h"
#include "support/scripted_host.h"
#include "support/test_support.h"

namespace {

// Where an icon's visible pixels may lie, rows and columns counted from 0.
struct IconRoom {
    int slot;
    const char* file;
    int largestSide;
    int firstRow;  // rows above it fall on the upper edge of a small button
    int lastRow;   // relative to the largest side: rows below it hit the lower edge
    int firstColumn;
};

std::ostream& operator<<(std::ostream& out, const IconRoom& room) { return out << room.file; }

// List rows and picture buttons are 18 high and draw a picture one row lower
// when pressed: 16 rows fit. The manager's 20-high buttons leave 17. The up
// and open pictures are also drawn by the browser's 16-high buttons two rows
// above the box, and the favourites button draws on its upper edge.
const IconRoom rooms[] = {
    {1, "up.pkb", 18, 2, 16, 1},    {2, "del.pkb", 17, 0, 16, 0},
    {3, "edit.pkb", 17, 0, 16, 0},  {4, "his.pkb", 16, 0, 15, 0},
    {5, "gp2.pkb", 16, 0, 15, 0},   {6, "pr2.pkb", 16, 0, 15, 0},
    {7, "info.pkb", 33, 0, 32, 0},  {8, "question.pkb", 33, 0, 32, 0},
    {9, "excla.pkb", 33, 0, 32, 0}, {10, "error.pkb", 33, 0, 32, 0},
    {11, "root.pkb", 16, 0, 15, 0}, {12, "home.pkb", 16, 0, 15, 0},
    {13, "open.pkb", 18, 2, 16, 1}, {14, "favoris.pkb", 18, 2, 17, 0},
    {15, "rep.pkb", 16, 0, 15, 0},
};

class SampleIcon : public ::testing::TestWithParam<IconRoom> {
protected:
    void SetUp() override {
        StartOnHost(host, MakeSampleDrive("drive"));
        ASSERT_TRUE(ChangeDirectory("C:\\orvane"));
    }
    ScriptedHost host;
};

TEST_P(SampleIcon, LoadsAndDrawsOnlyInsideItsRoom) {
    const IconRoom& room = GetParam();
    ASSERT_TRUE(LoadPicture(room.file, room.slot, loadCause)) << loadCause;
    const int side = Drawing().iconStore[room.slot][0][0];
    ASSERT_GE(side, 1);
    EXPECT_LE(side, room.largestSide);

    int visible = 0;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const int value = Drawing().iconStore[room.slot][column + 1][row + 1];
            // 10 is transparent in the store: a pixel meant to show would vanish.
            EXPECT_TRUE(value >= 0 && value <= 15 && value != 10)
                << "value " << value << " at row " << row << ", column " << column;
            if (value == 3 || value == 10) continue;
            ++visible;
            EXPECT_GE(row, room.firstRow) << "column " << column;
            EXPECT_LE(row, room.lastRow) << "column " << column;
            EXPECT_GE(column, room.firstColumn) << "row " << row;
        }
    }
    // A picture that is mostly see-through would not read on its button.
    EXPECT_GT(visible, side * side / 4);
}

INSTANTIATE_TEST_SUITE_P(EveryStartUpIcon, SampleIcon, ::testing::ValuesIn(rooms),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// The About box draws its logo straight from the file and draws nothing when
// the file cannot be read, so a damaged logo would go unnoticed.
TEST(SampleLogo, DrawsBetweenTheBoxEdgeAndItsTextsAboveTheSeparator) {
    ScriptedHost host;
    StartOnHost(host, MakeSampleDrive("drive"));
    ASSERT_TRUE(ChangeDirectory("C:\\orvane"));
    const int left = 170, top = 150;  // L and T of a centred About box
    const int panel = 7;
    FillBox(left, top, left + 300, top + 110, panel);

    DrawPictureFile(left + 10, top + 35, "Menu.pkb");

    int drawn = 0, lowest = 0, rightmost = 0;
    for (int y = top; y < top + 110; ++y) {
        for (int x = left; x <= left + 300; ++x) {
            if (GetPixel(x, y) == panel) continue;
            ++drawn;
            lowest = std::max(lowest, y);
            rightmost = std::max(rightmost, x);
        }
    }
    EXPECT_GT(drawn, 200);
    EXPECT_LT(rightmost, left + 55);  // the version text starts there
    EXPECT_LT(lowest, top + 73);      // the separator line
}

}  // namespace
