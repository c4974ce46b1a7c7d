// The date tooltip on the clock, driven headless: a right press leaves it up
// whatever the pointer rested on before.

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

int Differences(const PngImage& a, const PngImage& b) {
    int count = 0;
    for (size_t i = 0; i < a.indices.size() && i < b.indices.size(); ++i)
        count += a.indices[i] != b.indices[i];
    return count;
}

TEST(DateTooltip, ARightPressKeepsItWhateverWasHoveredBefore) {
    // An item (170, 16) and a small button, main menu (19, 200).
    for (const char* rest : {"move 170 16\n", "move 19 200\n"}) {
        std::string drive = MakeSampleDrive("drive");
        std::string dir = MakeScratchDir("shots");
        RunResult run = RunOrvane({"--drive", "C=" + drive},
                                  "clock 2026-06-15 10:00:00\nwait 2\n" + std::string(rest) +
                                      "wait 1\nmove 610 467\nwait 1\nshot " + dir +
                                      "/date.png\ndown right\nwait 0.5\nshot " + dir +
                                      "/pressed.png\nup right\nwait 0.5\n");
        ASSERT_EQ(run.status, 0) << run.err;
        PngImage date = ReadPng(dir + "/date.png");
        EXPECT_EQ(date.at(513, 448), 1) << rest << "the tooltip's box";
        EXPECT_EQ(Differences(date, ReadPng(dir + "/pressed.png")), 0) << rest;
    }
}

}  // namespace
