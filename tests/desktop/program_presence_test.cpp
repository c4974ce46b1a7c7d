// Programs that cannot be found: the check of a location (DOS files on drive
// C:, host paths, names on PATH, what only the shell can tell), and the
// whole program drawing such an entry in its own colours with "introuvable"
// in its tooltip, checked again when the level is drawn afresh.

#include "desktop/program_presence.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "desktop/item_layout.h"
#include "desktop_fixture.h"
#include "display/file_stamp.h"

namespace fs = std::filesystem;

namespace {

struct PresenceCase {
    const char* location;
    const char* startDir;
    bool present;
};

class PresenceTest : public DesktopTest, public ::testing::WithParamInterface<PresenceCase> {};

TEST_P(PresenceTest, TellsWhetherTheProgramCanBeFound) {
    drive = MakeDesktopDrive("drive", {}, {});
    fs::create_directories(drive + "/JEUX");
    WriteFileBytes(drive + "/JEUX/GAME.EXE", "MZ");
    WriteFileBytes(drive + "/JEUX/lance.sh", "#!/bin/sh\n");
    fs::permissions(drive + "/JEUX/lance.sh", fs::perms::owner_all);
    WriteFileBytes(drive + "/JEUX/texte.sh", "pas un programme");
    fs::create_directories(drive + "/JEUX/DOSSIER.EXE");
    Start();
    const PresenceCase& c = GetParam();
    EXPECT_EQ(ProgramIsPresent(c.location, c.startDir), c.present)
        << c.location << " in " << c.startDir;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresenceTest,
    ::testing::Values(
        PresenceCase{"C:\\JEUX\\GAME.EXE", "", true},
        PresenceCase{"c:\\jeux\\game.exe -niveau 2", "", true},
        PresenceCase{"C:\\JEUX\\AUTRE.EXE", "", false}, PresenceCase{"GAME.EXE", "C:\\JEUX", true},
        PresenceCase{"GAME.EXE", "", false}, PresenceCase{"C:\\JEUX\\DOSSIER.EXE", "", false},
        PresenceCase{"ls -l", "", true}, PresenceCase{"  sh -c true", "", true},
        PresenceCase{"programme-qui-n-existe-pas --aide", "", false},
        PresenceCase{"/bin/sh", "", true}, PresenceCase{"/nulle/part/prog", "", false},
        PresenceCase{"./lance.sh", "C:\\JEUX", true}, PresenceCase{"./texte.sh", "C:\\JEUX", false},
        PresenceCase{"echo bonjour", "", true}, PresenceCase{"cd /tmp", "", true},
        PresenceCase{"VAR=1 programme-absent", "", true}, PresenceCase{"$HOME/prog", "", true},
        PresenceCase{"", "", true}));

TEST_F(DesktopTest, AMissingProgramLooksAndSaysSo) {
    drive = MakeDesktopDrive("drive", {}, {{"Absent", "C:\\JEUX\\AUTRE.EXE", ""}});
    Start();
    state.programMissing = {false, true};
    ItemLook look = LookOfItem(1);
    EXPECT_EQ(look.normalColour, 12);
    EXPECT_EQ(look.tooltip, "introuvable: C:\\JEUX\\AUTRE.EXE");
    state.programMissing = {false, false};
    EXPECT_EQ(LookOfItem(1).normalColour, 7);
    EXPECT_EQ(LookOfItem(1).tooltip, "C:\\JEUX\\AUTRE.EXE");
}

// A name looked for on PATH is remembered where it was found and where it
// was not: stamps settled at once, so that everything is remembered, each
// way of a program appearing or going is still seen at the next look.
TEST_F(DesktopTest, WhatPathHoldsIsSeenAgainOnceItChanges) {
    drive = MakeDesktopDrive("drive", {}, {});
    Start();
    const std::string bin = MakeScratchDir("bin"), other = MakeScratchDir("other");
    const std::string elsewhere = MakeScratchDir("elsewhere");
    const std::string oldPath = std::getenv("PATH");
    setenv("PATH", (other + ":" + bin).c_str(), 1);
    SetStampSettling(0);
    auto present = [](const char* name) { return ProgramIsPresent(name, ""); };
    auto write = [](const std::string& file, bool executable) {
        WriteFileBytes(file, "#!/bin/sh\n");
        fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read);
    };
    EXPECT_FALSE(present("prog"));
    write(bin + "/prog", true);  // made in a directory seen without it
    EXPECT_TRUE(present("prog"));
    fs::permissions(bin + "/prog", fs::perms::owner_read);  // its place found no more
    EXPECT_FALSE(present("prog"));
    write(other + "/prog", false);
    EXPECT_FALSE(present("prog"));
    fs::permissions(other + "/prog", fs::perms::owner_all);  // its directory unchanged
    EXPECT_TRUE(present("prog"));
    fs::remove(other + "/prog");
    fs::remove(bin + "/prog");
    EXPECT_FALSE(present("prog"));
    fs::create_symlink(elsewhere + "/target", other + "/lien");  // leads nowhere yet
    EXPECT_FALSE(present("lien"));
    write(elsewhere + "/target", true);
    EXPECT_TRUE(present("lien"));
    write(bin + "/prog", true);
    state.programs = {{}, {"Prog", "prog", ""}, {"Autre", "autre --aide", ""}};
    state.programCount = 2;
    RefreshProgramPresence();
    EXPECT_EQ(state.programMissing, (std::vector<bool>{false, false, true}));
    write(other + "/autre", true);
    RefreshProgramPresence();
    EXPECT_EQ(state.programMissing, (std::vector<bool>{false, false, false}));
    SetStampSettling(3);
    setenv("PATH", oldPath.c_str(), 1);
}

// A program once found is believed while nothing in its directory has
// changed; a change made through its other names, which its directory does
// not see, is seen all the same.
TEST_F(DesktopTest, AProgramChangedThroughAnotherNameIsSeenAtTheNextLook) {
    drive = MakeDesktopDrive("drive", {}, {});
    Start();
    const std::string bin = MakeScratchDir("bin"), elsewhere = MakeScratchDir("elsewhere");
    const std::string oldPath = std::getenv("PATH");
    setenv("PATH", bin.c_str(), 1);
    SetStampSettling(0);
    auto present = [](const char* name) { return ProgramIsPresent(name, ""); };
    for (const char* name : {"lie", "lien", "seul"}) {
        WriteFileBytes(elsewhere + "/" + name, "#!/bin/sh\n");
        fs::permissions(elsewhere + "/" + name, fs::perms::owner_all);
    }
    fs::create_hard_link(elsewhere + "/lie", bin + "/lie");
    fs::create_symlink(elsewhere + "/lien", bin + "/lien");
    fs::copy_file(elsewhere + "/seul", bin + "/seul");
    for (const char* name : {"lie", "lien", "seul"}) {
        ASSERT_TRUE(present(name)) << name;
        ASSERT_TRUE(present(name)) << name << ", believed";
    }
    fs::permissions(elsewhere + "/lie", fs::perms::owner_read);
    fs::permissions(elsewhere + "/lien", fs::perms::owner_read);
    fs::permissions(elsewhere + "/seul", fs::perms::owner_read);  // not the one PATH finds
    EXPECT_FALSE(present("lie"));
    EXPECT_FALSE(present("lien"));
    EXPECT_TRUE(present("seul"));
    fs::permissions(bin + "/seul", fs::perms::owner_read);
    EXPECT_FALSE(present("seul"));
    SetStampSettling(3);
    setenv("PATH", oldPath.c_str(), 1);
}

int CountColour(const PngImage& shot, int colour, int top, int bottom) {
    int count = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 130; x < 366; ++x) count += shot.at(x, y) == colour;
    }
    return count;
}

TEST(PresenceFromOutside, DrawnInItsColoursUntilTheProgramIsThere) {
    std::string drive =
        MakeDesktopDrive("drive", {},
                         {{"Present", "ls -l", ""},
                          {"Absent", "C:\\JEUX\\GAME.EXE", ""},
                          {"Installe", "mkdir -p ../JEUX && touch ../JEUX/GAME.EXE", ""}});
    std::string out = MakeScratchDir("out");
    Spot third = ItemSpot(3);
    RunResult run = RunOrvane({"--drive", "C=" + drive},
                              "wait 2\nmove 636 300\nwait 0.3\nshot " + out + "/before.png\n" +
                                  "click " + std::to_string(third.x) + " " +
                                  std::to_string(third.y) + "\nwait 0.5\nkey x\nwait 0.5\n" +
                                  "move 636 300\nwait 0.3\nshot " + out + "/after.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    PngImage before = ReadPng(out + "/before.png"), after = ReadPng(out + "/after.png");
    // Item n's caption lies in rows 25 + 20 (n - 1) - 16 to 25 + 20 (n - 1) - 2.
    EXPECT_GT(CountColour(before, 12, 29, 43), 20) << "the missing one in light red";
    EXPECT_EQ(CountColour(before, 12, 9, 23), 0) << "the one found as usual";
    EXPECT_GT(CountColour(before, 7, 9, 23), 20);
    EXPECT_EQ(CountColour(after, 12, 29, 43), 0) << "found once the file is there";
    EXPECT_GT(CountColour(after, 7, 29, 43), 20);
}

}  // namespace
