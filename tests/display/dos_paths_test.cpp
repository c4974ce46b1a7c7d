/*
 * Checks how a DOS path is resolved: PathOnDriveC refuses it or yields the rest after the drive,
 * AbsoluteComponents joins that with the current directory, and DosPathOf writes the result in
 * capitals.
 */
#include "display/dos_paths.h"

#include <gtest/gtest.h>

namespace {

TEST(DosPathsTest, AbsoluteComponentsFollowTheCurrentDirectoryDotsAndTheRoot) {
    struct Case {
        const char* path;
        const char* current;
        const char* dos;  // nullptr: refused
    };
    for (Case c : {
             Case{"C:\\orvane\\init.cfg", "C:\\", "C:\\ORVANE\\INIT.CFG"},
             Case{"c:/Jeux/./x.exe", "C:\\", "C:\\JEUX\\X.EXE"},
             Case{"init.cfg", "C:\\ORVANE", "C:\\ORVANE\\INIT.CFG"},
             Case{"C:init.cfg", "C:\\ORVANE", "C:\\ORVANE\\INIT.CFG"},
             Case{"\\init.cfg", "C:\\ORVANE", "C:\\INIT.CFG"},
             Case{"..\\..\\..\\etc", "C:\\ORVANE\\11", "C:\\ETC"},
             Case{"11\\\\..\\12\\", "C:\\ORVANE", "C:\\ORVANE\\12"},
             Case{"", "C:\\ORVANE", nullptr},
             Case{"D:\\x", "C:\\", nullptr},
         }) {
        std::string rest;
        bool onC = PathOnDriveC(c.path, rest);
        EXPECT_EQ(onC, c.dos != nullptr) << c.path;
        if (onC && c.dos != nullptr) {
            // Parent steps stop at the root: from C:\ORVANE\11 two of them reach C:\, the third
            // changes nothing, and "etc" gives C:\ETC.
            EXPECT_EQ(DosPathOf(AbsoluteComponents(rest, c.current)), c.dos) << c.path;
        }
    }
    std::string rest;
    // The length is given because a plain literal would end at the NUL and leave just "a".
    EXPECT_FALSE(PathOnDriveC(std::string("a\0b", 3), rest)) << "a NUL names no file";
}

TEST(DosPathsTest, StaysBelowOnlyForRelativePathsWithoutParentSteps) {
    struct Case {
        const char* rest;
        bool below;
    };
    // "a\..\b" would end up below, but a parent step anywhere is enough for a no.
    for (Case c : {Case{"11\\dirinfo.cfg", true}, Case{"./a", true}, Case{"a\\..\\b", false},
                   Case{"..", false}, Case{"\\orvane", false}, Case{"", false}}) {
        EXPECT_EQ(StaysBelow(c.rest), c.below) << c.rest;
    }
}

}  // namespace
