/*
 * Checks which entries of a directory are listed, in what order, and when each file is looked at.
 * The BuildListing tests pass in entries made in memory; the ReadListing tests lay out real files
 * in a scratch directory that serves as drive C: and read them back through a ScriptedHost.
 * Results are mostly compared through Names, which walks a Listing to its end, so the sorting and
 * file checks done during the walk are tested along with the result.
 */
#include "browser/directory_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "display/text.h"
#include "support/scripted_host.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

DirectoryEntry Directory(const std::string& name) { return {name, true, false}; }
DirectoryEntry File(const std::string& name) { return {name, false, false}; }
// The last flag gets cal and tool.sh into the execute lists, though neither name ends like a
// program's.
DirectoryEntry Program(const std::string& name) { return {name, false, true}; }

// Positions count from 1 and a null item ends the loop, so the walk needs no count beforehand.
// Directories get a "/" in front so that one string shows both kind and name.
std::vector<std::string> Names(const Listing& items) {
    std::vector<std::string> names;
    for (int i = 1; const ListedItem* item = items.At(i); ++i) {
        names.push_back((item->isDirectory ? "/" : "") + item->name);
    }
    return names;
}

// The order is deliberately mixed. Names starting with a dot (.cache, .x.exe) appear in none of
// the expected lists, nor do game.exe1, whose ending merely begins like a program's, and the name
// holding a backslash, which separates directories in the paths used here.
const std::vector<DirectoryEntry> mixedDirectory = {
    File("b.exe"),      Directory("zeta"), File("readme.txt"),      Directory("Alpha"),
    File("A.COM"),      File("run.BAT"),   Directory(".cache"),     File(".x.exe"),
    Program("cal"),     File("notes"),     Directory("old.bak"),    File("CONFIG.SYS"),
    Program("tool.sh"), File("game.exe1"), File("back\\slash.exe"), File("Notes.TXT"),
};

TEST(BuildListingTest, DirectoriesThenWantedFilesEachByName) {
    struct Case {
        const char* wanted;
        std::vector<std::string> names;  // directories marked with a leading "/"
    };
    // Directories are listed whatever type is wanted, even old.bak with its ending. Case does not
    // count on either side: "txt" finds Notes.TXT, and "EXECUTE" gives the same list as "execute".
    for (const Case& c : {
             Case{"execute",
                  {"/Alpha", "/old.bak", "/zeta", "A.COM", "b.exe", "cal", "run.BAT", "tool.sh"}},
             Case{"EXECUTE",
                  {"/Alpha", "/old.bak", "/zeta", "A.COM", "b.exe", "cal", "run.BAT", "tool.sh"}},
             Case{"txt", {"/Alpha", "/old.bak", "/zeta", "Notes.TXT", "readme.txt"}},
             Case{"SYS", {"/Alpha", "/old.bak", "/zeta", "CONFIG.SYS"}},
             Case{"", {"/Alpha", "/old.bak", "/zeta"}},
         }) {
        EXPECT_EQ(Names(BuildListing(mixedDirectory, c.wanted)), c.names) << c.wanted;
    }
}

TEST(BuildListingTest, NamesThatDifferOnlyInCaseKeepAFixedOrder) {
    // game.exe comes in ahead of GAME.EXE but must come out after it: names equal but for case are
    // ordered by their bytes, so the result does not depend on the order in which entries are
    // read.
    std::vector<DirectoryEntry> entries = {File("game.exe"), File("Bat.exe"), File("GAME.EXE")};
    EXPECT_EQ(Names(BuildListing(entries, "execute")),
              (std::vector<std::string>{"Bat.exe", "GAME.EXE", "game.exe"}));
}

// The order is made as the list is walked: it must be the full sort's.
TEST(BuildListingTest, AWalkedListIsInTheOrderOfAFullSort) {
    std::vector<DirectoryEntry> entries;
    std::vector<std::string> expected;
    // 7919 leaves 119 when divided by 300 and shares no factor with 300, so i * 7919 % 300 takes
    // each value from 0 to 299 once, in scattered order. The names are therefore distinct even
    // without regard to case; i = 1 gives the file B119x.exe.
    for (int i = 0; i < 300; ++i) {
        // Some share a prefix longer than the bytes compared before the names.
        std::string name = std::string(i % 7 == 0 ? "Un Nom De Programme " : "") + "aBc"[i % 3] +
                           std::to_string(i * 7919 % 300) + (i % 4 == 0 ? "x.EXE" : "x.exe");
        entries.push_back(i % 5 == 0 ? Directory(name) : File(name));
        expected.push_back((i % 5 == 0 ? "/" : "") + name);
    }
    auto upper = [](std::string name) { return UpperCase(name); };
    // Directories first, then names without regard to case, then plain byte order for names that
    // are still equal.
    std::sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
        if ((a[0] == '/') != (b[0] == '/')) return a[0] == '/';
        if (upper(a) != upper(b)) return upper(a) < upper(b);
        return a < b;
    });
    EXPECT_EQ(Names(BuildListing(entries, "execute")), expected);
}

TEST(BuildListingTest, CountsGoNoFurtherThanAsked) {
    Listing items = BuildListing(mixedDirectory, "execute");
    EXPECT_EQ(items.CountUpTo(2), 2);
    // Eight are left of the sixteen entries: three directories and five programs. At gives null on
    // both sides of the valid positions 1 to 8.
    EXPECT_EQ(items.CountUpTo(100), 8);
    EXPECT_EQ(items.At(0), nullptr);
    EXPECT_EQ(items.At(9), nullptr);
    ASSERT_NE(items.At(8), nullptr);
    EXPECT_EQ(items.At(8)->name, "tool.sh");
    EXPECT_EQ(BuildListing({}, "execute").CountUpTo(10), 0);
}

TEST(ReadListingTest, ReadsADirectoryOfTheDrive) {
    ScriptedHost host;
    std::string drive = MakeScratchDir("listing");
    StartOnHost(host, drive);
    fs::create_directories(fs::path(drive) / "JEUX" / "SAVES");
    WriteFileBytes(drive + "/JEUX/GAME.EXE", "");
    WriteFileBytes(drive + "/JEUX/readme.txt", "");

    Listing items;
    ASSERT_TRUE(ReadListing("C:\\JEUX\\", "execute", items));
    EXPECT_EQ(Names(items), (std::vector<std::string>{"/SAVES", "GAME.EXE"}));
    // Reading into the same Listing replaces what it held, so nothing from JEUX remains.
    ASSERT_TRUE(ReadListing("C:\\", "execute", items));
    EXPECT_EQ(Names(items), (std::vector<std::string>{"/JEUX"}));
}

// Only names whose code page 437 form names the file again are offered.
TEST(ReadListingTest, NamesWithNoCodePage437FormAreNotOffered) {
    ScriptedHost host;
    std::string drive = MakeScratchDir("listing");
    StartOnHost(host, drive);
    fs::create_directories(fs::path(drive) / "\xC3\x89t\xC3\xA9");  // Été
    // The first name is valid UTF-8 and its accented letter becomes byte 82 in code page 437. The
    // second holds a lone E9, which is not valid UTF-8; the euro sign has no place in that code
    // page. The literal with the Greek letter is split because the hex escape would otherwise take
    // in the "e" that follows. A real question mark in a name is no obstacle.
    for (const char* name : {"caf\xC3\xA9.exe", "caf\xE9.exe", "\xE2\x82\xACuro.exe",
                             "\xCE\xB2"
                             "eta.exe",
                             "line\nbreak.exe", "a?b.exe"}) {
        WriteFileBytes(drive + "/" + name, "");
    }
    Listing items;
    ASSERT_TRUE(ReadListing("C:\\", "execute", items));
    EXPECT_EQ(Names(items), (std::vector<std::string>{"/\x90t\x82", "a?b.exe", "caf\x82.exe"}));
}

// A link is listed as what it leads to; a link leading nowhere is a file,
// offered when its name is a program's.
TEST(ReadListingTest, LinksAreListedAsWhatTheyLeadTo) {
    ScriptedHost host;
    std::string drive = MakeScratchDir("listing");
    StartOnHost(host, drive);
    fs::create_directories(drive + "/real");
    WriteFileBytes(drive + "/real/run", "#!/bin/sh\n");
    // run has no program ending, so its execute permission is what gets it, and the link runner,
    // into the list. plain lacks both, and so plainer is left out.
    fs::permissions(drive + "/real/run", fs::perms::owner_all);
    WriteFileBytes(drive + "/real/plain", "");
    fs::create_directory_symlink(drive + "/real", drive + "/linked");
    fs::create_symlink(drive + "/real/run", drive + "/runner");
    fs::create_symlink(drive + "/real/plain", drive + "/plainer");
    fs::create_symlink(drive + "/nowhere", drive + "/gone.exe");
    fs::create_symlink(drive + "/nowhere", drive + "/gone");

    Listing items;
    ASSERT_TRUE(ReadListing("C:\\", "execute", items));
    EXPECT_EQ(Names(items), (std::vector<std::string>{"/linked", "/real", "gone.exe", "runner"}));
    // The directory is found although its name on disk is in small letters, and the listing shows
    // the contents of real.
    ASSERT_TRUE(ReadListing("C:\\LINKED\\", "execute", items));
    EXPECT_EQ(Names(items), (std::vector<std::string>{"run"}));
}

// A file is looked at when the list reaches it: one gone by then, or no
// longer executable, is not offered, unless its name is a program's.
TEST(ReadListingTest, FilesChangedBeforeTheListReachesThemAreSeenAsTheyAreThen) {
    ScriptedHost host;
    std::string drive = MakeScratchDir("listing");
    StartOnHost(host, drive);
    for (const char* name : {"a_gone", "b_kept", "c_gone.exe", "d_plain"}) {
        WriteFileBytes(drive + "/" + name, "");
        fs::permissions(drive + "/" + name, fs::perms::owner_all);
    }
    Listing items;
    ASSERT_TRUE(ReadListing("C:\\", "execute", items));
    // These changes must come after ReadListing and before Names, whose walk is what makes the
    // list look at the files. c_gone.exe stays because its ending is enough, while d_plain had
    // nothing but its execute permission.
    fs::remove(drive + "/a_gone");
    fs::remove(drive + "/c_gone.exe");
    fs::permissions(drive + "/d_plain", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"b_kept", "c_gone.exe"}));
}

TEST(ReadListingTest, AMissingDirectoryLeavesTheListAsItWas) {
    ScriptedHost host;
    StartOnHost(host, MakeScratchDir("missing"));
    // The list starts out filled so that a failed read that cleared it would show.
    Listing items = BuildListing({File("KEPT.EXE")}, "execute");
    EXPECT_FALSE(ReadListing("C:\\NOWHERE\\", "execute", items));
    EXPECT_EQ(Names(items), (std::vector<std::string>{"KEPT.EXE"}));
}

}  // namespace
