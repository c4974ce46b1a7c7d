// The menu changed through the whole program, driven by the mouse and the
// keyboard as a user would: the bytes of the menu files afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/main_screen_script.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Script fragments appended after startScript: each clicks at fixed screen coordinates, then waits
// so that the dialog is up before the first key arrives.
const std::string newGroupButton = "click 19 177\nwait 1\n";
const std::string newProgramButton = "click 41 177\nwait 1\n";

TEST(MenuFromOutside, DeletedGroupDirectoryIsTakenByTheNextNewGroup) {
    std::string drive = MakeSampleDrive("drive");
    std::string home = drive + "/orvane/";
    RunResult run = RunOrvane({"--drive", "C=" + drive},
                              startScript + ItemMenuChoice(2, 2) + "key o\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(home + "12"));
    EXPECT_EQ(ReadFileBytes(home + "Libre.mnu"), "1\r\n12\\\r\n");

    // The two typed lines are the name and the comment; the fields turn both into capitals, as the
    // files read below show.
    run = RunOrvane({"--drive", "C=" + drive},
                    startScript + newGroupButton +
                        "key nouveau\nkey <Enter>\nkey divers\nkey <Enter>\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(home + "Libre.mnu"), "0\r\n");
    EXPECT_EQ(ReadFileBytes(home + "12/dirinfo.cfg"), "NOUVEAU\r\n12\\\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(ReadFileBytes(home + "12/Libre.mnu"), "0\r\n");
    std::string menu = ReadFileBytes(home + "init.cfg");
    // Deleting one of three groups and adding one brings the count back to 3.
    EXPECT_NE(menu.find("\r\n3\r\nOUTILS\r\n"), std::string::npos) << menu;
    // The new entry goes last, after 13\, although it reuses 12\: a group's place in the menu does
    // not follow its directory number. The closing 2 is the program count, which is unchanged.
    EXPECT_NE(menu.find("\r\n13\\\r\nNOUVEAU\r\nDIVERS\r\n12\\\r\n2\r\n"), std::string::npos)
        << menu;
}

TEST(MenuFromOutside, RenamedGroupRenewsOnlyItsOwnHeaderAndKeepsItsDirectory) {
    std::string drive = MakeSampleDrive("drive");
    std::string home = drive + "/orvane/";
    std::string before = ReadFileBytes(home + "12/dirinfo.cfg");
    // The name field opens with the old name, so the Backspaces clear it first; the second Enter
    // accepts the comment as it stands.
    RunResult run = RunOrvane({"--drive", "C=" + drive},
                              startScript + ItemMenuChoice(2, 1) +
                                  "key <Backspace><Backspace><Backspace><Backspace>loisirs\nkey "
                                  "<Enter>\nwait 0.3\nkey <Enter>\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string after = ReadFileBytes(home + "12/dirinfo.cfg");
    // All that follows the first CR LF must match the old file byte for byte.
    EXPECT_EQ(after, "LOISIRS\r\n" + before.substr(before.find("\r\n") + 2));
    std::string menu = ReadFileBytes(home + "init.cfg");
    EXPECT_NE(menu.find("\r\nLOISIRS\r\nPETITS JEUX DE HASARD\r\n12\\\r\n"), std::string::npos)
        << menu;
}

TEST(MenuFromOutside, ProgramPickedInTheBrowserProposesItsDirectory) {
    struct Case {
        const char* picks;  // script lines inside the browser
        const char* entry;  // the program block written to init.cfg
    };
    // Browser rows are 18 high from y 149; its "Ok" button is at (355, 136).
    const Case cases[] = {
        {"dblclick 300 176\nwait 1\ndblclick 300 158\nwait 1\n",
         "Calculette\r\nC:\\OUTILS\\CALC.EXE\r\nC:\\OUTILS\r\n"},
        {"click 300 194\nwait 0.5\nclick 355 136\nwait 1\n",
         "Calculette\r\nC:\\GAME.EXE\r\nC:\\\r\n"},
    };
    // With 18-pixel rows from y 149, y 158 falls in row 1, 176 in row 2 and 194 in row 3. The
    // first case thus opens OUTILS and takes CALC.EXE; the second selects GAME.EXE and presses
    // "Ok".
    for (const Case& c : cases) {
        std::string drive = MakeSampleDrive("drive");
        fs::create_directories(drive + "/OUTILS");
        WriteFileBytes(drive + "/OUTILS/CALC.EXE", "");
        WriteFileBytes(drive + "/OUTILS/README.TXT", "");
        WriteFileBytes(drive + "/GAME.EXE", "");
        // Not listed by the browser; if it were, the row clicked for GAME.EXE could shift.
        WriteFileBytes(drive + "/CONFIG.SYS", "");
        // Rows: orvane, OUTILS, GAME.EXE.
        RunResult run = RunOrvane({"--drive", "C=" + drive},
                                  startScript + newProgramButton +
                                      "move 600 10\nkey CALCULETTE\nkey <Enter>\nwait 0.5\n" +
                                      "key <F1>\nwait 1\n" + c.picks +
                                      "key <Enter>\nwait 0.5\nkey <Enter>\nwait 1\n");
        ASSERT_EQ(run.status, 0) << run.err;
        std::string menu = ReadFileBytes(drive + "/orvane/init.cfg");
        EXPECT_NE(menu.find("\r\n3\r\nDate et heure\r\n"), std::string::npos) << menu;
        EXPECT_NE(menu.find(std::string("C:\\\r\n") + c.entry + "1\r\n"), std::string::npos)
            << menu;
        EXPECT_FALSE(fs::exists(drive + "/dirinf.dat"));
    }
}

}  // namespace
