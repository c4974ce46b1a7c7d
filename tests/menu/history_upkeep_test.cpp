// Deleting or renaming a group keeps the navigation history true to the menu.

#include "menu/history_upkeep.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// main menu, Outils, Jeux, Jeux\Action, Outils again, Jeux\Sport
const std::vector<std::string> paths = {"", "11\\", "12\\", "12\\21\\", "11\\", "12\\22\\"};
const std::vector<std::string> names = {"",         "Outils\\",     "Jeux\\", "Jeux\\Action\\",
                                        "Outils\\", "Jeux\\Sport\\"};

struct ForgetCase {
    const char* dir;
    int pos;
    std::vector<std::string> paths;
    int newPos;
};

class ForgetGroup : public ::testing::TestWithParam<ForgetCase> {};

TEST_P(ForgetGroup, DropsItsEntriesAndThoseInsideIt) {
    const ForgetCase& c = GetParam();
    std::vector<std::string> keptPaths = paths, keptNames = names;
    int count = 5, pos = c.pos;
    ForgetGroupInHistory(keptPaths, keptNames, count, pos, c.dir);
    EXPECT_EQ(keptPaths, c.paths) << c.dir;
    EXPECT_EQ(count + 1, static_cast<int>(c.paths.size()));
    ASSERT_EQ(keptNames.size(), keptPaths.size());
    for (size_t i = 0; i < keptPaths.size(); ++i) {
        size_t was = std::find(paths.begin(), paths.end(), keptPaths[i]) - paths.begin();
        EXPECT_EQ(keptNames[i], names[was]) << "names follow their paths";
    }
    EXPECT_EQ(pos, c.newPos) << c.dir;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForgetGroup,
    ::testing::Values(
        // the position's own entry stays: it keeps its place among the rest
        ForgetCase{"11\\", 3, {"", "12\\", "12\\21\\", "12\\22\\"}, 2},
        // the position's entry goes: the kept one before it is current
        ForgetCase{"11\\", 4, {"", "12\\", "12\\21\\", "12\\22\\"}, 2},
        ForgetCase{"11\\", 1, {"", "12\\", "12\\21\\", "12\\22\\"}, 0},
        ForgetCase{"12\\", 5, {"", "11\\", "11\\"}, 2},
        ForgetCase{"12\\21\\", 3, {"", "11\\", "12\\", "11\\", "12\\22\\"}, 2},
        // a directory whose name only starts alike is another group
        ForgetCase{"1\\", 5, {"", "11\\", "12\\", "12\\21\\", "11\\", "12\\22\\"}, 5}));

TEST(RenameGroup, ItsEntriesAndThoseInsideItTakeTheNewName) {
    std::vector<std::string> renamed = names;
    RenameGroupInHistory(paths, renamed, 5, "12\\", "LOISIRS");
    EXPECT_EQ(renamed, (std::vector<std::string>{"", "Outils\\", "Loisirs\\", "Loisirs\\Action\\",
                                                 "Outils\\", "Loisirs\\Sport\\"}));
    RenameGroupInHistory(paths, renamed, 5, "12\\21\\", "A\\B");
    EXPECT_EQ(renamed[3], "Loisirs\\A/b\\");
    EXPECT_EQ(renamed[5], "Loisirs\\Sport\\");
}

}  // namespace
