/*
 * Checks how a selection bar moves through a list shown in pages of three rows. A table gives the
 * place before and after each move, together with how much has to be redrawn. Separate checks
 * cover the number of rows filled and the entry selected.
 */
#include "widgets/list_window.h"

#include <gtest/gtest.h>

namespace {

// Places count from 1: `top` is the entry in the first row, and `sel` is a row of the page, not an
// entry.
struct Move {
    const char* name;
    ScrollingList before;
    int count;
    bool down;
    ScrollingList after;
    ListRedraw redraw;
};

// Pages of 3 rows.
const Move moves[] = {
    {"DownMovesTheBar", {1, 1}, 5, true, {1, 2}, ListRedraw::bar},
    {"DownStopsAtTheLastEntry", {1, 2}, 2, true, {1, 2}, ListRedraw::nothing},
    {"DownAtTheBottomScrolls", {1, 3}, 5, true, {2, 3}, ListRedraw::rows},
    {"DownAtTheEndOfTheListStays", {3, 3}, 5, true, {3, 3}, ListRedraw::nothing},
    {"DownInAnEmptyList", {1, 1}, 0, true, {1, 1}, ListRedraw::nothing},
    {"UpMovesTheBar", {2, 3}, 5, false, {2, 2}, ListRedraw::bar},
    {"UpAtTheTopScrolls", {3, 1}, 5, false, {2, 1}, ListRedraw::rows},
    {"UpAtTheFirstEntryStays", {1, 1}, 5, false, {1, 1}, ListRedraw::nothing},
};

class ScrollingListMove : public ::testing::TestWithParam<Move> {};

TEST_P(ScrollingListMove, GivesTheNewPlaceAndWhatToRedraw) {
    const Move& m = GetParam();
    ScrollingList list = m.before;
    ListRedraw redraw = m.down ? MoveBarDown(list, m.count, 3) : MoveBarUp(list);
    EXPECT_EQ(list.top, m.after.top);
    EXPECT_EQ(list.sel, m.after.sel);
    EXPECT_EQ(redraw, m.redraw);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollingListMove, ::testing::ValuesIn(moves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollingListTest, RowsShownFillAPageAtMost) {
    struct Case {
        int top, count, shown;
    };
    // From entry 4 of 5 two are left, 5 - 4 + 1. A top beyond the end gives 0, not a negative
    // count.
    for (Case c : {Case{1, 0, 0}, Case{1, 2, 2}, Case{1, 10, 3}, Case{4, 5, 2}, Case{6, 5, 0}}) {
        EXPECT_EQ(RowsShown(ScrollingList{c.top, 1}, c.count, 3), c.shown)
            << c.top << "/" << c.count;
    }
    // Row 2 of a page starting at entry 4 is 4 + 2 - 1 = 5.
    EXPECT_EQ(SelectedEntry(ScrollingList{4, 2}), 5);
}

}  // namespace
