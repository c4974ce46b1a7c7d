#include "browser/directory_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scripted_host.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

DirectoryEntry Directory(const std::string& name) { return {name, true, false}; }
DirectoryEntry File(const std::string& name) { return {name, false, false}; }
DirectoryEntry Program(const std::string& name) { return {name, false, true}; }

std::vector<std::string> Names(const std::vector<ListedItem>& items) {
    std::vector<std::string> names;
    for (const ListedItem& item : items) names.push_back((item.isDirectory ? "/" : "") + item.name);
    return names;
}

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
    std::vector<DirectoryEntry> entries = {File("game.exe"), File("Bat.exe"), File("GAME.EXE")};
    EXPECT_EQ(Names(BuildListing(entries, "execute")),
              (std::vector<std::string>{"Bat.exe", "GAME.EXE", "game.exe"}));
}

TEST(ReadListingTest, ReadsADirectoryOfTheDrive) {
    ScriptedHost host;
    std::string drive = MakeScratchDir("listing");
    StartOnHost(host, drive);
    fs::create_directories(fs::path(drive) / "JEUX" / "SAVES");
    WriteFileBytes(drive + "/JEUX/GAME.EXE", "");
    WriteFileBytes(drive + "/JEUX/readme.txt", "");

    std::vector<ListedItem> items;
    ASSERT_TRUE(ReadListing("C:\\JEUX\\", "execute", items));
    EXPECT_EQ(Names(items), (std::vector<std::string>{"/SAVES", "GAME.EXE"}));
    ASSERT_TRUE(ReadListing("C:\\", "execute", items));
    EXPECT_EQ(Names(items), (std::vector<std::string>{"/JEUX"}));
}

// Only names whose code page 437 form names the file again are offered.
TEST(ReadListingTest, NamesWithNoCodePage437FormAreNotOffered) {
    ScriptedHost host;
    std::string drive = MakeScratchDir("listing");
    StartOnHost(host, drive);
    fs::create_directories(fs::path(drive) / "\xC3\x89t\xC3\xA9");  // Été
    for (const char* name : {"caf\xC3\xA9.exe", "caf\xE9.exe", "\xE2\x82\xACuro.exe",
                             "\xCE\xB2"
                             "eta.exe",
                             "line\nbreak.exe", "a?b.exe"}) {
        WriteFileBytes(drive + "/" + name, "");
    }
    std::vector<ListedItem> items;
    ASSERT_TRUE(ReadListing("C:\\", "execute", items));
    EXPECT_EQ(Names(items), (std::vector<std::string>{"/\x90t\x82", "a?b.exe", "caf\x82.exe"}));
}

TEST(ReadListingTest, AMissingDirectoryLeavesTheListAsItWas) {
    ScriptedHost host;
    StartOnHost(host, MakeScratchDir("missing"));
    std::vector<ListedItem> items = {{"KEPT.EXE", false}};
    EXPECT_FALSE(ReadListing("C:\\NOWHERE\\", "execute", items));
    EXPECT_EQ(Names(items), (std::vector<std::string>{"KEPT.EXE"}));
}

}  // namespace
