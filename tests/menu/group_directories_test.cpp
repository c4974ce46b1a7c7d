/*
 * Checks how a group's directory is named, created, released and reused. The first three tests
 * feed tables to functions that work on paths alone; the others run on a scratch home, where
 * state.groupPath picks the level whose Libre.mnu lists the freed directories. A new group is
 * first counted in state, then given a directory, from that list if it has one and otherwise from
 * depth and count, and only then is the directory made.
 */
#include "menu/group_directories.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/shared_state.h"
#include "display/platform.h"
#include "file_size_limit.h"
#include "menu/menu_files.h"
#include "scratch_home.h"
#include "support/scripted_host.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The accepted shape is one or more runs of digits, each closed by a single backslash. A run may
// be longer than two digits, as in 91012\, because depth and count are written side by side.
TEST(GroupDir, OnlyTheShapeTheSystemMakesIsTrusted) {
    struct Case {
        const char* dir;
        bool trusted;
    } cases[] = {
        {"11\\", true},    {"11\\23\\", true}, {"91012\\", true},   {"", false},
        {"11", false},     {"..\\", false},    {"\\11\\", false},   {"C:\\", false},
        {"11\\\\", false}, {"1a\\", false},    {"11\\..\\", false}, {"11/", false},
        {" 11\\", false},  {"11\\23", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsTrustedGroupDir(c.dir), c.trusted) << c.dir;
}

// The last part is the depth plus one followed by the count, which already includes the new group:
// depth 1 with 2 groups gives 22, depth 9 with 12 groups gives 1012.
TEST(GroupDir, CandidateIsPathDepthAndCount) {
    struct Case {
        const char* groupPath;
        int groupDepth;
        int newGroupCount;
        const char* candidate;
    } cases[] = {
        {"", 0, 3, "13\\"},
        {"11\\", 1, 2, "11\\22\\"},
        {"11\\21\\31\\41\\51\\61\\71\\81\\", 8, 12, "11\\21\\31\\41\\51\\61\\71\\81\\912\\"},
        {"11\\21\\31\\41\\51\\61\\71\\81\\91\\", 9, 12,
         "11\\21\\31\\41\\51\\61\\71\\81\\91\\1012\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CandidateGroupDir(c.groupPath, c.groupDepth, c.newGroupCount), c.candidate);
    }
}

TEST(GroupDir, GoingUpCutsAfterTheNewDepthsBackslash) {
    struct Case {
        const char* path;
        int depth;
        const char* upPath;
        int upDepth;
    } cases[] = {
        {"11\\23\\34\\", 3, "11\\23\\", 2},
        {"11\\23\\", 2, "11\\", 1},
        {"11\\", 1, "", 0},
        {"", 0, "", 0},
    };
    for (const Case& c : cases) {
        // GoUpLevel changes both arguments in place, so each row works on its own copies. At depth
        // 0 they stay as they are.
        std::string path = c.path;
        int depth = c.depth;
        GoUpLevel(path, depth);
        EXPECT_EQ(path, c.upPath) << c.path;
        EXPECT_EQ(depth, c.upDepth) << c.path;
    }
}

class GroupDirectories : public ScratchHome {
protected:
    // Adds to the list and the count together, because entries start at index 1 and the list stays
    // one longer than its count. The directory is left empty, since it is chosen afterwards.
    void AppendGroup(const std::string& name) {
        state.groups.push_back({name, "", ""});
        ++state.groupCount;
    }
};

TEST_F(GroupDirectories, ANewGroupGetsTheCandidateThenAFreedDirectory) {
    Put("Libre.mnu", "0\r\n");
    AppendGroup("A");
    AppendGroup("B");
    AppendGroup("C");
    std::string dir;
    ASSERT_TRUE(ChooseNewGroupDir(dir)) << state.fileError;
    EXPECT_EQ(dir, "13\\");
    ASSERT_TRUE(MakeGroupDirectory(dir, "C")) << state.fileError;
    EXPECT_EQ(Get("13\\dirinfo.cfg"), "C\r\n13\\\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(Get("13\\Libre.mnu"), "0\r\n");

    // group 12\ deleted: its directory is released, then reused
    ASSERT_TRUE(AppendFreeDir("12\\")) << state.fileError;
    EXPECT_EQ(Get("Libre.mnu"), "1\r\n12\\\r\n");
    ASSERT_TRUE(ChooseNewGroupDir(dir)) << state.fileError;
    EXPECT_EQ(dir, "12\\");
    EXPECT_EQ(Get("Libre.mnu"), "0\r\n");
    EXPECT_EQ(state.freeCount, 0);
    // The one element left is the unused slot 0.
    EXPECT_EQ(state.freeDirs.size(), 1u);
}

TEST_F(GroupDirectories, FreeDirectoriesOfAGroupKeepTheirOrder) {
    state.groupPath = "11\\";
    state.groupDepth = 1;
    Put("11\\Libre.mnu", "2\r\n11\\21\\\r\n11\\24\\\r\n");
    AppendGroup("NEUF");
    std::string dir;
    ASSERT_TRUE(ChooseNewGroupDir(dir)) << state.fileError;
    EXPECT_EQ(dir, "11\\21\\");
    EXPECT_EQ(Get("11\\Libre.mnu"), "1\r\n11\\24\\\r\n");
    ASSERT_TRUE(MakeGroupDirectory(dir, "NEUF")) << state.fileError;
    EXPECT_TRUE(fs::is_directory(HostPath("11\\21")));
    EXPECT_EQ(Get("11\\21\\dirinfo.cfg"), "NEUF\r\n11\\21\\\r\n0\r\n0\r\n0\r\n");
    ASSERT_TRUE(AppendFreeDir("11\\22\\")) << state.fileError;
    EXPECT_EQ(Get("11\\Libre.mnu"), "2\r\n11\\24\\\r\n11\\22\\\r\n");
}

// A path from a file that is not one of the level's own directories is
// never created, listed or handed out; the files stay as they were.
TEST_F(GroupDirectories, UntrustedPathsAreRefused) {
    state.groupPath = "11\\";
    state.groupDepth = 1;
    struct Case {
        const char* libre;
        const char* released;
    } cases[] = {
        {"1\r\n..\\\r\n", "..\\"},
        {"1\r\nC:\\DOS\\\r\n", "C:\\DOS\\"},
        {"1\r\n22\\\r\n", "22\\"},                  // another level's directory
        {"1\r\n11\\21\\31\\\r\n", "11\\21\\31\\"},  // two levels down
        {"1\r\n11\\\r\n", "11\\"},                  // the level itself
    };
    for (const Case& c : cases) {
        Put("11\\Libre.mnu", c.libre);
        // Starts non-empty to show that a refusal clears it.
        std::string dir = "unchanged";
        EXPECT_FALSE(TakeFreeDir(dir)) << c.libre;
        EXPECT_EQ(dir, "") << c.libre;
        // A refused entry makes the whole choice fail; there is no fall back to the candidate.
        EXPECT_FALSE(ChooseNewGroupDir(dir)) << c.libre;
        EXPECT_EQ(Get("11\\Libre.mnu"), c.libre);
        // An empty list again, so that the next refusal can only come from the released path.
        Put("11\\Libre.mnu", "0\r\n");
        EXPECT_FALSE(AppendFreeDir(c.released)) << c.released;
        EXPECT_EQ(Get("11\\Libre.mnu"), "0\r\n");
    }
    const char* untrusted[] = {"..\\", "C:\\DOS\\", "1a\\", ""};
    for (const char* dir : untrusted) {
        EXPECT_FALSE(MakeGroupDirectory(dir, "X")) << dir;
        EXPECT_EQ(state.fileError, std::string("r\x82pertoire de groupe refus\x82: ") + dir);
    }
    EXPECT_FALSE(fs::exists(drive + "/dirinfo.cfg"));
    EXPECT_FALSE(fs::exists(drive + "/DOS"));
}

TEST_F(GroupDirectories, AnOccupiedDirectoryIsNotTakenOver) {
    std::string existing = "JEUX\r\n12\\\r\n0\r\n1\r\nX\r\nx.exe\r\n\r\n";
    Put("12\\dirinfo.cfg", existing);
    EXPECT_FALSE(MakeGroupDirectory("12\\", "AUTRE"));
    EXPECT_EQ(state.fileError, "r\x82pertoire d\x82j\x85 occup\x82: C:\\orvane\\12");
    EXPECT_EQ(Get("12\\dirinfo.cfg"), existing);
    // an empty directory left behind is fine to use
    fs::create_directories(HostPath("13"));
    EXPECT_TRUE(MakeGroupDirectory("13\\", "AUTRE")) << state.fileError;
}

TEST_F(GroupDirectories, AFailedRewriteOfLibreMnuHandsNothingOut) {
    Put("Libre.mnu", "1\r\n12\\\r\n");
    std::string dir;
    bool taken = WithFileSizeLimit(1, [&dir] { return ChooseNewGroupDir(dir); });
    EXPECT_FALSE(taken);
    EXPECT_EQ(dir, "");
    EXPECT_EQ(Get("Libre.mnu"), "1\r\n12\\\r\n");
    EXPECT_EQ(state.freeDirs, (std::vector<std::string>{"", "12\\"}));
}

}  // namespace
