// A group folder that is a symbolic link leading out of the home, or a FIFO
// in place of a group's file: the changes are refused with a box, nothing
// outside the home is written or removed, and nothing hangs.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/main_screen_script.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// A file written again, even with the same bytes, is a new inode.
ino_t Inode(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_ino;
}

bool ErrorBoxShown(const std::string& shot) {
    PngImage image = ReadPng(shot);
    int red = 0;
    for (int y = 120; y < 300 && image.width == 640; ++y) red += image.at(320, y) == 4;
    return red >= 8;
}

struct Refused {
    const char* name;
    std::string steps;  // JEUX is item 2, its folder 12\ a link out of the home
};

void PrintTo(const Refused& refused, std::ostream* out) { *out << refused.name; }

class LinkedGroupFolder : public ::testing::TestWithParam<Refused> {};

TEST_P(LinkedGroupFolder, IsNeverWrittenNorRemoved) {
    std::string drive = MakeSampleDrive("drive");
    std::string outside = MakeScratchDir("outside");
    fs::copy(drive + "/orvane/12", outside, fs::copy_options::recursive);
    fs::remove_all(drive + "/orvane/12");
    fs::create_directory_symlink(outside, drive + "/orvane/12");
    std::string menu = ReadFileBytes(drive + "/orvane/init.cfg");
    std::string groupFile = ReadFileBytes(outside + "/dirinfo.cfg");
    ino_t groupInode = Inode(outside + "/dirinfo.cfg"), freeInode = Inode(outside + "/Libre.mnu");
    std::string shot = MakeScratchDir("shot") + "/box.png";

    RunResult run =
        RunOrvane({"--drive", "C=" + drive}, startScript + GetParam().steps + "shot " + shot);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ErrorBoxShown(shot));
    EXPECT_EQ(ReadFileBytes(drive + "/orvane/init.cfg"), menu);
    EXPECT_EQ(ReadFileBytes(outside + "/dirinfo.cfg"), groupFile);
    EXPECT_EQ(ReadFileBytes(outside + "/Libre.mnu"), "0\r\n");
    EXPECT_EQ(ReadFileBytes(drive + "/orvane/Libre.mnu"), "0\r\n");
    EXPECT_EQ(Inode(outside + "/dirinfo.cfg"), groupInode);
    EXPECT_EQ(Inode(outside + "/Libre.mnu"), freeInode);
    EXPECT_TRUE(fs::is_symlink(drive + "/orvane/12"));
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LinkedGroupFolder,
    ::testing::Values(Refused{"Delete", ItemMenuChoice(2, 2) + "key o\nwait 1\n"},
                      Refused{"Rename", ItemMenuChoice(2, 1) +
                                            "key <Backspace>X\nkey <Enter>\nwait 0.3\n"
                                            "key <Enter>\nwait 1\n"},
                      Refused{"NewProgramInside",
                              "click 200 36\nwait 1\nclick 41 177\nwait 1\nmove 600 10\n"
                              "key calculette\nkey <Enter>\nwait 0.5\nkey C:\\CALC.EXE\n"
                              "key <Enter>\nwait 0.5\nkey <Enter>\nwait 1\n"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// A group opens without its Libre.mnu; a new group inside it then needs it.
TEST(HostileGroupFile, AFifoInPlaceOfAGroupsFileIsADamagedFile) {
    const std::string openJeux = "click 200 36\nwait 1\n";
    const struct {
        const char* file;
        std::string steps;
    } cases[] = {
        {"dirinfo.cfg", openJeux},
        {"Libre.mnu",
         openJeux + "click 19 177\nwait 1\nkey neuf\nkey <Enter>\nkey <Enter>\nwait 1\n"},
    };
    for (const auto& c : cases) {
        std::string drive = MakeSampleDrive("drive");
        std::string path = drive + "/orvane/12/" + c.file;
        fs::remove(path);
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        std::string shot = MakeScratchDir("shot") + "/box.png";
        RunResult run =
            RunOrvane({"--drive", "C=" + drive}, startScript + c.steps + "shot " + shot);
        ASSERT_EQ(run.status, 0) << c.file << run.err;
        EXPECT_TRUE(ErrorBoxShown(shot)) << c.file;
        EXPECT_TRUE(fs::is_fifo(path)) << c.file;
        EXPECT_EQ(
            std::distance(fs::directory_iterator(drive + "/orvane/12"), fs::directory_iterator()),
            2);
    }
}

}  // namespace
