// Launching and coming back, driven headless as a user would: the recent
// menu shows only what Recent.cfg holds, the press that ends the wait after
// a program is used up, and a recent choice is carried out at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/main_screen_script.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string openRecentMenu = "move 50 118\nwait 1\nmove 130 118\nwait 0.5\n";
std::string ShotAway(const std::string& path) {
    return "move 600 460\nwait 0.5\nshot " + path + "\n";
}
std::string LaunchItem(int n) {
    return "click 170 " + std::to_string(16 + 20 * (n - 1)) + "\nwait 1\n";
}

int Differences(const PngImage& a, const PngImage& b) {
    int count = 0;
    for (size_t i = 0; i < a.indices.size() && i < b.indices.size(); ++i)
        count += a.indices[i] != b.indices[i];
    return count;
}

// The sample's three groups and `programs` entries; entry k of them runs
// commands[k] when there is one, true otherwise.
void WriteMainMenu(const std::string& home, int programs,
                   const std::vector<std::string>& commands = {}) {
    std::string menu = ReadFileBytes(home + "init.cfg");
    std::string filled =
        menu.substr(0, menu.find("13\\\r\n") + 5) + std::to_string(programs) + "\r\n";
    for (int k = 0; k < programs; ++k) {
        std::string command = k < int(commands.size()) ? commands[k] : "true";
        filled += "Prog " + std::to_string(k) + "\r\n" + command + "\r\n\r\n";
    }
    WriteFileBytes(home + "init.cfg", filled + "0\r\n0\r\n");
}

// The first program turns Recent.cfg into a directory, so recording the
// second one cannot be written: its menu then lists the first one alone.
TEST(LaunchReturn, ARecentEntryThatCouldNotBeSavedIsNotOffered) {
    std::string drive = MakeSampleDrive("drive");
    std::string home = drive + "/orvane/";
    std::string dir = MakeScratchDir("shots");
    WriteMainMenu(home, 2, {"rm -f Recent.cfg && mkdir Recent.cfg"});
    RunResult run = RunOrvane(
        {"--drive", "C=" + drive},
        startScript + LaunchItem(4) + "click 300 300\nwait 1\n" + openRecentMenu + "shot " + dir +
            "/saved.png\nmove 300 300\nwait 1\n" + LaunchItem(5) + "key <Enter>\nwait 1\n" +
            "click 300 300\nwait 1\n" + openRecentMenu + "shot " + dir + "/refused.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(fs::is_directory(home + "Recent.cfg"));
    EXPECT_EQ(Differences(ReadPng(dir + "/saved.png"), ReadPng(dir + "/refused.png")), 0);
}

// The screen set-up puts the pointer on item 12 while the right button that
// ended the wait is still down: no item menu opens for it.
TEST(LaunchReturn, TheRightPressThatEndsTheWaitOpensNoItemMenu) {
    std::string drive = MakeSampleDrive("drive");
    std::string dir = MakeScratchDir("shots");
    WriteMainMenu(drive + "/orvane/", 9);
    RunResult run =
        RunOrvane({"--drive", "C=" + drive},
                  startScript + ShotAway(dir + "/before.png") + LaunchItem(4) +
                      "down right\nwait 1\nup right\nwait 1\n" + ShotAway(dir + "/after.png"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Differences(ReadPng(dir + "/before.png"), ReadPng(dir + "/after.png")), 0);
}

// The recent menu's row lies over item 6: the choice runs while the pointer
// stays there.
TEST(LaunchReturn, ARecentChoiceOverAnItemRunsAtOnce) {
    std::string drive = MakeSampleDrive("drive");
    std::string home = drive + "/orvane/";
    WriteMainMenu(home, 9);
    WriteFileBytes(home + "Recent.cfg", "1\r\nMarque\r\ntouch marque.txt\r\n\r\n");
    RunResult run = RunOrvane(
        {"--drive", "C=" + drive},
        startScript + "move 50 118\nwait 1\nmove 115 118\nwait 0.3\n" + "click 115 118\nwait 2\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(home + "marque.txt"));
}

}  // namespace
