// The whole program driven headless: a group whose folder has gone holds
// nothing, so the manager deletes it as the right-click menu does.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/main_screen_script.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string openManager = "move 50 68\nwait 1\nmove 130 68\nclick 130 68\nwait 1\n";
// JEUX (row 2), the delete button, OUI.
const std::string deleteJeux = "click 200 124\nclick 472 158\nwait 1\nclick 295 245\nwait 1\n";
const std::string groupsWithoutJeux =
    "C:\\orvane\r\n2\r\nOUTILS\r\nFICHIERS ET DISQUES\r\n11\\\r\n"
    "SYSTEME\r\nINFORMATIONS SUR LE SYSTEME\r\n13\\\r\n2\r\n";

TEST(GroupDeletion, TheManagerDeletesAGroupWhoseFolderIsMissing) {
    std::string drive = MakeSampleDrive("drive");
    std::string home = drive + "/orvane/";
    fs::remove_all(home + "12");
    RunResult run = RunOrvane({"--drive", "C=" + drive}, startScript + openManager + deleteJeux);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(home + "init.cfg").substr(0, groupsWithoutJeux.size()),
              groupsWithoutJeux);
    EXPECT_EQ(ReadFileBytes(home + "Libre.mnu"), "1\r\n12\\\r\n");
    EXPECT_FALSE(fs::exists(home + "12"));
}

}  // namespace
