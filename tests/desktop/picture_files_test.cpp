// Picture files as the whole program meets them: an icon of side 0 is an
// empty picture, and the About box's picture may be larger than an icon.

#include <gtest/gtest.h>

#include <string>

#include "support/main_screen_script.h"
#include "support/test_support.h"

namespace {

const std::string openAbout =
    "move 50 68\nwait 1\nmove 130 68\nmove 130 84\nclick 130 84\nwait 1\n";

std::string FilledPicture(int side, int colour) {
    std::string file = std::to_string(side) + "\r\n";
    for (int i = 0; i < side * side; ++i) file += std::to_string(colour) + ",";
    return file + "\r\n";
}

TEST(PictureFiles, AnIconOfSideZeroStartsTheProgramWithAnEmptyPicture) {
    std::string drive = MakeSampleDrive("drive");
    std::string dir = MakeScratchDir("shots");
    WriteFileBytes(drive + "/orvane/up.pkb", "0\r\n");
    RunResult run = RunOrvane({"--drive", "C=" + drive},
                              startScript + "move 600 460\nshot " + dir + "/main.png\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // The up button (85, 200) shows no picture: its face is plain.
    PngImage main = ReadPng(dir + "/main.png");
    EXPECT_EQ(main.at(85, 200), main.at(78, 194));
}

TEST(PictureFiles, TheAboutBoxShowsAPictureLargerThanAnIcon) {
    std::string drive = MakeSampleDrive("drive");
    std::string dir = MakeScratchDir("shots");
    WriteFileBytes(drive + "/orvane/Menu.pkb", FilledPicture(40, 4));
    RunResult run =
        RunOrvane({"--drive", "C=" + drive},
                  startScript + openAbout + "move 600 460\nshot " + dir + "/about.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The picture's corners: its top-left at (L + 10, T + 35) of the box.
    PngImage about = ReadPng(dir + "/about.png");
    EXPECT_EQ(about.at(180, 165), 4);
    EXPECT_EQ(about.at(219, 204), 4);
}

}  // namespace
