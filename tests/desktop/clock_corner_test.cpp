// The whole program driven headless: the clock in the bottom-right corner is
// held back exactly while an open dialog covers it, and runs again once that
// dialog has closed.

#include <gtest/gtest.h>

#include <string>

#include "support/main_screen_script.h"
#include "support/test_support.h"

namespace {

const std::string openManager = "move 50 68\nwait 1\nmove 130 68\nclick 130 68\nwait 1\n";
// The manager's title bar taken as far right and down as it goes: its
// window then reaches x 637 and y 478, over the clock.
const std::string parkManager =
    "move 300 75\ndown\nmove 400 175\nmove 500 275\nwait 0.2\nup\nwait 0.5\n";
const std::string deleteInParkedManager = "click 599 262\nwait 1\n";

std::string Shot(const std::string& path) { return "move 300 20\nwait 0.5\nshot " + path + "\n"; }

// Pixels that differ between two shots inside the clock's box.
int ClockDifferences(const PngImage& before, const PngImage& after) {
    int count = 0;
    for (int y = 461; y <= 473; ++y) {
        for (int x = 595; x <= 631; ++x) count += before.at(x, y) != after.at(x, y);
    }
    return count;
}

TEST(ClockCorner, RunsAgainAfterADialogClosedOverIt) {
    std::string drive = MakeSampleDrive("drive");
    std::string dir = MakeScratchDir("shots");
    RunResult run =
        RunOrvane({"--drive", "C=" + drive}, startScript + openManager + parkManager +
                                                 "key <Esc>\nwait 1\n" + Shot(dir + "/closed.png") +
                                                 "wait 61\n" + Shot(dir + "/minute_later.png"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_GT(ClockDifferences(ReadPng(dir + "/closed.png"), ReadPng(dir + "/minute_later.png")), 0)
        << "10:01 is shown";
}

TEST(ClockCorner, HeldBackWhileABoxIsOpenOverADialogParkedThere) {
    std::string drive = MakeSampleDrive("drive");
    std::string dir = MakeScratchDir("shots");
    RunResult run = RunOrvane({"--drive", "C=" + drive},
                              startScript + openManager + parkManager + deleteInParkedManager +
                                  Shot(dir + "/asked.png") + "wait 61\n" +
                                  Shot(dir + "/minute_later.png") + "key n\nwait 0.5\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ClockDifferences(ReadPng(dir + "/asked.png"), ReadPng(dir + "/minute_later.png")), 0)
        << "the parked manager is not drawn over";
}

}  // namespace
