// Back and forward after a group was deleted or renamed, driven headless as
// a user would: the history never leads to a group that is gone, and a
// renamed group's entries show its new name.

#include <gtest/gtest.h>

#include <string>

#include "support/main_screen_script.h"
#include "support/test_support.h"

namespace {

const std::string mainMenuButton = "click 19 200\nwait 1\n";
const std::string forwardButton = "click 63 200\nwait 1\n";
std::string ShotAway(const std::string& path) {
    return "move 600 460\nwait 0.5\nshot " + path + "\n";
}
// The item menu of the item at row y, and its row `choice` (1 Editer, 2
// Supprimer).
std::string ItemMenu(int y, int choice) {
    std::string at = std::to_string(y);
    return "move 170 " + at + "\nwait 0.3\nclick 170 " + at + " right\nwait 0.5\nclick 150 " +
           std::to_string(y + 6 + 16 * choice) + "\nwait 1\n";
}

int Differences(const PngImage& a, const PngImage& b) {
    int count = 0;
    for (size_t i = 0; i < a.indices.size() && i < b.indices.size(); ++i)
        count += a.indices[i] != b.indices[i];
    return count;
}

// OUTILS (11\) is visited, deleted from the main menu, and NOUVEAU takes its
// directory: forward has nowhere to go and the main menu stays.
TEST(HistoryUpkeep, ForwardNeverLeadsToADeletedGroup) {
    std::string drive = MakeSampleDrive("drive");
    std::string dir = MakeScratchDir("shots");
    RunResult run = RunOrvane(
        {"--drive", "C=" + drive},
        startScript + "click 170 16\nwait 1\n" + mainMenuButton + ItemMenu(16, 2) +
            "click 295 245\nwait 1\nclick 18 177\nwait 1\nkey nouveau\nkey <Enter>\nwait 0.5\n" +
            "key <Enter>\nwait 1\n" + ShotAway(dir + "/before.png") + forwardButton +
            ShotAway(dir + "/after.png"));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(ReadFileBytes(drive + "/orvane/init.cfg").find("NOUVEAU\r\n\r\n11\\\r\n"),
              std::string::npos);
    EXPECT_EQ(Differences(ReadPng(dir + "/before.png"), ReadPng(dir + "/after.png")), 0);
}

// JEUX is visited, then renamed LOISIRS from the main menu: forward shows
// the group exactly as opening it afresh does, status bar included.
TEST(HistoryUpkeep, ForwardToARenamedGroupShowsItsNewName) {
    std::string drive = MakeSampleDrive("drive");
    std::string dir = MakeScratchDir("shots");
    RunResult run =
        RunOrvane({"--drive", "C=" + drive},
                  startScript + "click 170 36\nwait 1\n" + mainMenuButton + ItemMenu(36, 1) +
                      "key <Backspace><Backspace><Backspace><Backspace>loisirs<Enter>\nwait 0.5\n" +
                      "key <Enter>\nwait 1\n" + forwardButton + ShotAway(dir + "/forward.png") +
                      mainMenuButton + "click 170 36\nwait 1\n" + ShotAway(dir + "/opened.png"));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(ReadFileBytes(drive + "/orvane/init.cfg").find("LOISIRS\r\n"), std::string::npos);
    EXPECT_EQ(Differences(ReadPng(dir + "/forward.png"), ReadPng(dir + "/opened.png")), 0);
}

}  // namespace
