// The rules of the history tooltips, the name path and the cut of "up one
// group", case by case.

#include "desktop/navigation.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace {

// main menu, Jeux, Jeux\Action
const std::vector<std::string> names = {"", "Jeux\\", "Jeux\\Action\\"};

// count is the index of the last entry, not the number of entries: names holds three paths and
// goes with a count of 2, entry 0 being the main menu. current is the path on screen, which may
// differ from names[pos].
struct TooltipCase {
    const char* what;
    int count, pos;
    std::string current;
    std::string back, forward;
};

class HistoryTooltips : public ::testing::TestWithParam<TooltipCase> {};

// With count 2 and pos 1, back reads entry 0, whose empty path is shown as "Menu principal", and
// forward reads entry 2.
TEST_P(HistoryTooltips, NameTheLevelTheyLeadTo) {
    const TooltipCase& c = GetParam();
    EXPECT_EQ(BackTooltip(names, c.pos, c.current), c.back) << c.what;
    EXPECT_EQ(ForwardTooltip(names, c.count, c.pos, c.current), c.forward) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryTooltips,
    ::testing::Values(
        TooltipCase{"right after start-up", 0, 0, "", "", ""},
        TooltipCase{"in Jeux", 2, 1, "Jeux\\", "Menu principal", "Jeux\\Action\\"},
        TooltipCase{"in Action, the last entry", 2, 2, "Jeux\\Action\\", "Jeux\\", ""},
        // the main-menu button moved nowhere in the history
        TooltipCase{"at the main menu, Jeux current in the history", 2, 1, "", "",
                    "Jeux\\Action\\"},
        TooltipCase{"a way back to the level shown is no way", 2, 2, "Jeux\\", "", ""}),
    [](const auto& info) { return CaseName(info.param.what, info.index); });

// The two directions differ on purpose here. Entry 1 equals the level shown in both calls, yet
// forward from 0 still offers it while back from 2 gives an empty tooltip.
TEST(ForwardTooltip, OffersTheMainMenuEvenAtTheMainMenu) {
    EXPECT_EQ(ForwardTooltip({"", "", "Jeux\\"}, 2, 0, ""), "Menu principal");
    EXPECT_EQ(BackTooltip({"", "", "Jeux\\"}, 2, ""), "");
}

// Appending from position 1 keeps the entry ahead of it: the new level lands at index 3, after the
// old last entry, and both count and pos move there.
TEST(AppendHistory, AddsAfterTheLastEntryWhateverThePosition) {
    std::vector<std::string> paths = {"", "1\\", "1\\1\\"};
    std::vector<std::string> namesSoFar = names;
    int count = 2, pos = 1;  // back in Jeux
    AppendHistory(paths, namesSoFar, count, pos, "1\\2\\", "Jeux\\Sport\\");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(paths, (std::vector<std::string>{"", "1\\", "1\\1\\", "1\\2\\"}));
    EXPECT_EQ(namesSoFar[3], "Jeux\\Sport\\");
}

// Count 0 leaves only entry 0 valid, so the new entry takes index 1 and the stale one at index 2
// is dropped from both lists.
TEST(AppendHistory, ForgetsWhatLayBeyondTheCount) {
    // the manager empties the history by its count alone
    std::vector<std::string> paths = {"", "1\\", "1\\1\\"};
    std::vector<std::string> namesSoFar = names;
    int count = 0, pos = 0;
    AppendHistory(paths, namesSoFar, count, pos, "2\\", "Outils\\");
    EXPECT_EQ(paths, (std::vector<std::string>{"", "2\\"}));
    EXPECT_EQ(namesSoFar, (std::vector<std::string>{"", "Outils\\"}));
}

// Backslashes inside a typed name become slashes, because the number of backslashes gives the
// depth: "Outils\" plus the single step "A\B\C" must count 2, not 4.
TEST(NamePathStep, ProperCasesAndKeepsOneBackslashALevel) {
    EXPECT_EQ(NamePathStep("JEUX"), "Jeux\\");
    EXPECT_EQ(NamePathStep("JEUX\\DOS"), "Jeux/dos\\");
    EXPECT_EQ(CountBackslashes("Outils\\" + NamePathStep("A\\B\\C")), 2);
}

TEST(CutAfterBackslash, KeepsTheFirstLevels) {
    struct Case {
        std::string text;
        int nth;
        std::string cut;
    };
    // A count beyond the last backslash keeps the whole text, as with "11\" and 3, and a count of
    // 0 gives an empty one.
    for (const Case& c :
         {Case{"11\\23\\4\\", 1, "11\\"}, Case{"11\\23\\4\\", 2, "11\\23\\"},
          Case{"Jeux\\Action\\", 1, "Jeux\\"}, Case{"11\\", 3, "11\\"}, Case{"11\\23\\", 0, ""}}) {
        EXPECT_EQ(CutAfterBackslash(c.text, c.nth), c.cut) << c.text << " at " << c.nth;
    }
}

}  // namespace
