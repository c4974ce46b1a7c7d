// The number a new group gets, through the whole program: a folder already
// standing at it never blocks the level for good.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::string NewGroup(const std::string& name) {
    return "wait 2\nclick 19 177\nwait 1\nkey " + name + "\nkey <Enter>\nkey <Enter>\nwait 1\n";
}

// The sample home has 11\ to 13\: the next number is 14.
TEST(GroupNumbers, AFolderInTheWayIsTakenOverWhenEmptyAndPassedOverWhenNot) {
    struct Case {
        const char* standing;  // inside 14/, or "" for the folder alone
        const char* dirs;      // of the two groups made, in order
    };
    for (Case c : {Case{"", "14\\15\\"}, Case{"notes.txt", "15\\16\\"}}) {
        std::string drive = MakeSampleDrive("drive");
        std::string home = drive + "/orvane/";
        fs::create_directories(home + "14");
        if (*c.standing) WriteFileBytes(home + "14/" + c.standing, "a moi");
        for (const char* name : {"premier", "second"}) {
            RunResult run = RunOrvane({"--drive", "C=" + drive}, NewGroup(name));
            ASSERT_EQ(run.status, 0) << run.err;
        }
        std::string menu = ReadFileBytes(home + "init.cfg");
        std::string first(c.dirs, 3), second(c.dirs + 3, 3);
        EXPECT_NE(menu.find("\r\nPREMIER\r\n\r\n" + first + "\r\nSECOND\r\n\r\n" + second + "\r\n"),
                  std::string::npos)
            << menu;
        EXPECT_EQ(ReadFileBytes(home + first.substr(0, 2) + "/dirinfo.cfg"),
                  "PREMIER\r\n" + first + "\r\n0\r\n0\r\n0\r\n");
        if (*c.standing) {
            EXPECT_EQ(ReadFileBytes(home + "14/" + c.standing), "a moi");
        }
    }
}

}  // namespace
