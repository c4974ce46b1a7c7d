/*
 * Exercises path, directory and file calls that take DOS paths against a real scratch tree on the
 * host disk. SetUp builds that tree and resets the machine onto it; a test then issues calls with
 * DOS spellings and mostly checks the outcome through std::filesystem or the raw byte helpers,
 * independently of the calls under test. The current directory, the drive and the confined
 * directory are state behind these free functions, so what a relative path means depends on the
 * ChangeDirectory calls made before it. Names in DOS paths are code page 437 bytes, names on the
 * disk are UTF-8.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "display/dos_paths.h"
#include "display/file_stamp.h"
#include "display/machine.h"
#include "display/platform.h"
#include "fake_host.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

class DosServicesTest : public ::testing::Test {
protected:
    // The folders differ in case on purpose, so that a lookup by another spelling has something to
    // match. The accented file name is UTF-8 on the disk (C3 A9), while the tests spell the same
    // letter as the code page 437 byte 0x82. After the reset the current directory is C:\, which
    // lets tests begin with relative paths such as "orvane".
    void SetUp() override {
        drive = MakeScratchDir("drive");
        fs::create_directories(drive + "/orvane/12");
        fs::create_directories(drive + "/Jeux");
        WriteFileBytes(drive + "/orvane/init.cfg", "menu\r\n");
        WriteFileBytes(drive + "/Jeux/caf\xc3\xa9.txt", "noir");
        ResetMachine(&host, drive);
    }
    // A path that fails to resolve is reported with its DOS spelling, but the test goes on, so a
    // table of cases shows all its failures in one run.
    std::string HostPath(const std::string& dosPath) {
        ResolvedPath resolved;
        EXPECT_TRUE(ResolveDosPath(dosPath, resolved)) << dosPath;
        return resolved.host;
    }
    // Sorted because a directory is listed in no promised order. The order is by byte: digits,
    // then capitals, then small letters, hence "12", "Recent.cfg", "init.cfg" in the expectations
    // further down.
    std::vector<std::string> Names(const std::string& dosPath) {
        std::vector<DirectoryEntry> entries;
        EXPECT_TRUE(ListDirectory(dosPath, entries));
        std::vector<std::string> names;
        for (const auto& entry : entries) names.push_back(entry.name);
        std::sort(names.begin(), names.end());
        return names;
    }
    FakeHost host;
    std::string drive;
};

TEST_F(DosServicesTest, PathsBecomeHostPathsBelowTheDrive) {
    // The folder is lower case on the disk, yet the current directory is reported in capitals.
    ASSERT_TRUE(ChangeDirectory("c:\\orvane"));
    EXPECT_EQ(CurrentDirectory(), "C:\\ORVANE");
    struct Case {
        const char* dos;
        std::string host;
    };
    // These start from C:\ORVANE. A part that exists takes the disk's spelling, one that doesn't
    // keeps the caller's. For "..\JEUX\CAF\x82.TXT", ".." leads to the root, JEUX matches Jeux,
    // and byte 0x82 becomes the UTF-8 letter before the name is matched without case.
    const Case cases[] = {
        {"INIT.CFG", drive + "/orvane/init.cfg"},               // relative, matched without case
        {"12\\dirinfo.cfg", drive + "/orvane/12/dirinfo.cfg"},  // new file: as written
        {"..\\JEUX\\CAF\x82.TXT", drive + "/Jeux/caf\xc3\xa9.txt"},
        {"C:\\..\\..\\orvane\\.\\init.cfg", drive + "/orvane/init.cfg"},  // never above the root
        {"C:12", drive + "/orvane/12"},  // drive without root: relative
        {"\\", drive},
        {"C:/jeux", drive + "/Jeux"},
    };
    for (const Case& path : cases) EXPECT_EQ(HostPath(path.dos), path.host) << path.dos;

    ResolvedPath resolved;
    EXPECT_FALSE(ResolveDosPath("D:\\orvane", resolved));
    EXPECT_FALSE(ResolveDosPath("", resolved));
    // Three refusals: another drive, a name that doesn't exist, and a name that exists but is a
    // file. The check after them shows that a failed change leaves the current directory as it
    // was.
    EXPECT_FALSE(ChangeDirectory("A:\\"));
    EXPECT_FALSE(ChangeDirectory("nowhere"));
    EXPECT_FALSE(ChangeDirectory("init.cfg"));
    EXPECT_EQ(CurrentDirectory(), "C:\\ORVANE");
}

// Names found without regard to case are remembered, but never past a change
// of their directory: a renamed folder is found under its new spelling.
TEST_F(DosServicesTest, NamesMatchedWithoutCaseFollowARename) {
    // This first lookup matters: it gives the names a chance to be remembered before the rename,
    // so the next lookup would return the old folder if the memory were stale.
    EXPECT_EQ(HostPath("C:\\JEUX\\CAF\x82.TXT"), drive + "/Jeux/caf\xc3\xa9.txt");
    fs::rename(drive + "/Jeux", drive + "/jEUX");
    EXPECT_EQ(HostPath("C:\\JEUX\\CAF\x82.TXT"), drive + "/jEUX/caf\xc3\xa9.txt");
    ASSERT_TRUE(ChangeDirectory("C:\\JEUX"));
    // Here the current directory itself is renamed after being entered. The relative path must
    // still resolve, so the host spelling found on entry can't simply be kept.
    fs::rename(drive + "/jEUX", drive + "/Jeux");
    EXPECT_EQ(HostPath("CAF\x82.TXT"), drive + "/Jeux/caf\xc3\xa9.txt");
}

// A path is first tried as spelt; whatever that misses is matched on the
// disk, so a read, a look and a stamp all follow a rename, and a name spelt
// exactly still wins over the same name in another case.
TEST_F(DosServicesTest, FilesAreFoundWhetherSpeltAsOnTheDiskOrNot) {
    // Folds three lookups into one string: if the read, the look or the stamp fails the result is
    // empty, otherwise it holds the contents and the full DOS path. The contents tell which host
    // file was reached, since the DOS path is in capitals and reads the same for both folders.
    auto seen = [](const std::string& dosPath) -> std::string {
        std::string bytes;
        FileStamp stamp;
        std::string resolvedDos;
        bool stamped = StampRegularFile(dosPath, stamp, resolvedDos);
        if (!ReadWholeFile(dosPath, bytes) || !FileExists(dosPath) || !stamped) return "";
        return bytes + " " + resolvedDos;
    };
    const std::string file = "Jeux\\caf\x82.txt";
    EXPECT_EQ(seen(file), "noir C:\\JEUX\\CAF\x82.TXT");
    fs::rename(drive + "/Jeux", drive + "/jEUX");
    EXPECT_EQ(seen(file), "noir C:\\JEUX\\CAF\x82.TXT");
    EXPECT_TRUE(DirectoryExists("Jeux"));
    // Now Jeux and jEUX exist side by side, which needs a host file system that tells case apart.
    // "blanc" and "noir" mark which one was opened. In the later lookup through jEUX the folder is
    // spelt exactly and the file isn't, and the exact folder still decides.
    fs::create_directories(drive + "/Jeux");
    WriteFileBytes(drive + "/Jeux/caf\xc3\xa9.txt", "blanc");
    EXPECT_EQ(seen(file), "blanc C:\\JEUX\\CAF\x82.TXT");
    EXPECT_EQ(seen("jEUX\\CAF\x82.TXT"), "noir C:\\JEUX\\CAF\x82.TXT");
    EXPECT_EQ(seen("Jeux\\absent.txt"), "");
}

// The same path as spelt names another file once the current directory or
// the drive has moved.
TEST_F(DosServicesTest, APathAsSpeltFollowsTheCurrentDirectoryAndTheDrive) {
    // Resolves without requiring the file to exist: C:\init.cfg, for one, is in neither drive's
    // root.
    auto spelt = [](const std::string& dosPath) {
        ResolvedPath resolved;
        EXPECT_TRUE(ResolveDosPathAsSpelt(dosPath, resolved)) << dosPath;
        return resolved.host;
    };
    ASSERT_TRUE(ChangeDirectory("orvane"));
    EXPECT_EQ(spelt("init.cfg"), drive + "/orvane/init.cfg");
    EXPECT_EQ(spelt("C:\\init.cfg"), drive + "/init.cfg");
    ASSERT_TRUE(ChangeDirectory("12"));
    EXPECT_EQ(spelt("init.cfg"), drive + "/orvane/12/init.cfg");
    const std::string other = MakeScratchDir("other");
    // The drive moves to another host directory while the DOS spelling stays the same, so a host
    // path remembered for that spelling must not survive the reset.
    ResetMachine(&host, other);
    EXPECT_EQ(spelt("C:\\init.cfg"), other + "/init.cfg");
}

TEST_F(DosServicesTest, ChangeDirectoryWalksUpAndDown) {
    EXPECT_TRUE(ChangeDirectory("orvane\\12"));
    EXPECT_EQ(CurrentDirectory(), "C:\\ORVANE\\12");
    EXPECT_TRUE(ChangeDirectory(".."));
    EXPECT_EQ(CurrentDirectory(), "C:\\ORVANE");
    // From C:\ORVANE the first ".." reaches the root and the other two stay there; climbing too
    // far counts as success, not as an error.
    EXPECT_TRUE(ChangeDirectory("..\\..\\.."));
    EXPECT_EQ(CurrentDirectory(), "C:\\");
    EXPECT_TRUE(FileExists("orvane\\INIT.CFG"));
    // The file and directory checks exclude each other: a folder is no file, and a file is no
    // directory.
    EXPECT_FALSE(FileExists("orvane"));
    EXPECT_TRUE(DirectoryExists("ORVANE\\12"));
    EXPECT_FALSE(DirectoryExists("orvane\\init.cfg"));
}

TEST_F(DosServicesTest, DirectoriesAreMadeAndRemovedOneLevelAtATime) {
    EXPECT_TRUE(MakeDirectory("C:\\orvane\\13"));
    EXPECT_TRUE(fs::is_directory(drive + "/orvane/13"));
    // Folder 14 is missing, so its child can't be made; parents are not created on the way. The
    // next call fails because 13 already exists.
    EXPECT_FALSE(MakeDirectory("C:\\orvane\\14\\1"));
    EXPECT_FALSE(MakeDirectory("C:\\orvane\\13"));

    EXPECT_FALSE(RemoveDirectory("C:\\orvane"));  // not empty
    EXPECT_TRUE(RemoveDirectory("C:\\orvane\\13"));
    EXPECT_FALSE(fs::exists(drive + "/orvane/13"));

    ASSERT_TRUE(ChangeDirectory("C:\\orvane\\12"));
    // Folder 12 is empty, so its being the current directory is what protects it. The path is
    // spelt in another case than the one used to enter it, so comparing the two as typed would
    // miss the match.
    EXPECT_FALSE(RemoveDirectory("C:\\ORVANE\\12"));  // the current directory stays
    EXPECT_FALSE(RemoveDirectory("\\"));
    EXPECT_TRUE(fs::is_directory(drive + "/orvane/12"));
}

TEST_F(DosServicesTest, FilesAreReadDeletedAndListed) {
    // The preset text proves two things: a successful read replaces what the string held instead
    // of adding to it, and the failed reads of an absent file and of a directory leave it
    // untouched.
    std::string bytes = "left alone";
    EXPECT_TRUE(ReadWholeFile("jeux\\caf\x82.txt", bytes));
    EXPECT_EQ(bytes, "noir");
    bytes = "left alone";
    EXPECT_FALSE(ReadWholeFile("jeux\\absent.txt", bytes));
    EXPECT_FALSE(ReadWholeFile("jeux", bytes));
    EXPECT_EQ(bytes, "left alone");

    WriteFileBytes(drive + "/Jeux/run.sh", "#!/bin/sh\n");
    // The execute permission is what sets run.sh apart from the text file in the listing.
    fs::permissions(drive + "/Jeux/run.sh", fs::perms::owner_all);
    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(ListDirectory("C:\\JEUX", entries));
    // Two entries exactly, so "." and ".." are not listed.
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& entry : entries) {
        EXPECT_FALSE(entry.isDirectory);
        EXPECT_EQ(entry.isExecutable, entry.name == "run.sh") << entry.name;
    }
    EXPECT_EQ(Names("C:\\"), (std::vector<std::string>{"Jeux", "orvane"}));
    // Listed names come back in code page 437, with the letter as 0x82, but keep the disk's case,
    // unlike the current directory.
    EXPECT_EQ(Names("jeux"), (std::vector<std::string>{"caf\x82.txt", "run.sh"}));
    EXPECT_FALSE(ListDirectory("jeux\\none", entries));

    EXPECT_TRUE(DeleteFile("JEUX\\RUN.SH"));
    EXPECT_FALSE(DeleteFile("JEUX\\RUN.SH"));
    EXPECT_FALSE(DeleteFile("orvane\\12"));  // a directory is not a file
    EXPECT_TRUE(fs::is_directory(drive + "/orvane/12"));
}

// Read in chunks of 64 KB: a file ending on a chunk's edge, past it, or
// empty comes whole.
TEST_F(DosServicesTest, FilesOfEverySizeAreReadWhole) {
    // Nothing, less than a chunk, exactly one chunk, and two chunks plus five bytes (131077).
    for (size_t size : {size_t{0}, size_t{1}, size_t{65536}, size_t{65536 * 2 + 5}}) {
        std::string written(size, 'x');
        // Puts a changing letter at each thousandth byte: 'a' at 0, 'm' at 1000 (1000 % 26 is 12),
        // 'y' at 2000. As 65536 is no multiple of 1000, the letters fall at different offsets in
        // the two full chunks, so swapped or repeated chunks would show.
        for (size_t k = 0; k < size; k += 1000) written[k] = static_cast<char>('a' + k % 26);
        WriteFileBytes(drive + "/orvane/big.cfg", written);
        std::string bytes = "left alone";
        EXPECT_TRUE(ReadWholeFile("C:\\orvane\\big.cfg", bytes)) << size;
        EXPECT_EQ(bytes, written) << size;
    }
}

TEST_F(DosServicesTest, WriteWholeFileReplacesTheFileWhole) {
    // Owner-only access is usually narrower than what a new file gets by default, so a replacement
    // that didn't carry the old permissions over would be noticed.
    fs::permissions(drive + "/orvane/init.cfg", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(WriteWholeFile("C:\\ORVANE\\INIT.CFG", "new menu\r\n"));
    EXPECT_EQ(ReadFileBytes(drive + "/orvane/init.cfg"), "new menu\r\n");
    EXPECT_EQ(fs::status(drive + "/orvane/init.cfg").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Empty contents still create the file, and a new name keeps the case it was given. The
    // listing after it also shows that no temporary file stays behind.
    EXPECT_TRUE(WriteWholeFile("C:\\ORVANE\\Recent.cfg", ""));
    EXPECT_TRUE(fs::exists(drive + "/orvane/Recent.cfg"));
    EXPECT_EQ(Names("orvane"), (std::vector<std::string>{"12", "Recent.cfg", "init.cfg"}));
}

// Written for a launch: the new file is in place on return, beside nothing
// unfinished, while a reader of the old one still reads it whole; its
// directory's flush, made later, is told to have held.
TEST_F(DosServicesTest, WriteWholeFileFlushLaterPutsTheFileInPlaceAtOnce) {
    // Opened before the write and read after it. Were the file overwritten in place, this stream
    // would deliver the new text; it keeps the old one because the new contents arrive as a
    // separate file under the same name.
    std::ifstream oldReader(drive + "/orvane/init.cfg", std::ios::binary);
    EXPECT_TRUE(WriteWholeFileFlushLater("C:\\ORVANE\\INIT.CFG", "new menu\r\n"));
    EXPECT_EQ(ReadFileBytes(drive + "/orvane/init.cfg"), "new menu\r\n");
    EXPECT_EQ(Names("orvane"), (std::vector<std::string>{"12", "init.cfg"}));
    std::string oldBytes((std::istreambuf_iterator<char>(oldReader)), {});
    EXPECT_EQ(oldBytes, "menu\r\n");
    // The target is a directory, so the write is refused. The answer about late flushes still
    // holds afterwards: a refused write doesn't count as a failed flush.
    EXPECT_FALSE(WriteWholeFileFlushLater("C:\\orvane\\12", "lost"));
    EXPECT_TRUE(LateFlushesHeld());
    EXPECT_TRUE(fs::is_empty(drive + "/orvane/12"));
}

// Cases that fail even for root: nothing is left behind, the old file is whole.
TEST_F(DosServicesTest, WriteWholeFileFailureLeavesTheOldFile) {
    // An existing directory, a missing parent, a foreign drive and the root.
    const char* failing[] = {"C:\\orvane\\12", "C:\\orvane\\missing\\init.cfg", "D:\\init.cfg",
                             "C:\\"};
    for (const char* path : failing) EXPECT_FALSE(WriteWholeFile(path, "lost")) << path;
    EXPECT_TRUE(fs::is_directory(drive + "/orvane/12"));
    // A temporary file could be left inside the directory that was named as target or beside it,
    // so both places are checked.
    EXPECT_TRUE(fs::is_empty(drive + "/orvane/12"));
    EXPECT_EQ(ReadFileBytes(drive + "/orvane/init.cfg"), "menu\r\n");
    EXPECT_EQ(Names("orvane"), (std::vector<std::string>{"12", "init.cfg"}));
}

}  // namespace

namespace {

// Only the system's own leftovers go (".orvane-write-" and six characters,
// regular files), below the directory given, never through a link.
TEST_F(DosServicesTest, UnfinishedWritesAreRemovedAndNothingElse) {
    std::string outside = MakeScratchDir("outside");
    fs::create_symlink(outside, drive + "/orvane/lien");
    // Both names carry exactly six characters after the prefix. The second lies one folder deeper,
    // so the removal has to descend.
    const char* removed[] = {"orvane/.orvane-write-a1B2c3", "orvane/12/.orvane-write-XXXXXX"};
    // Near misses, in order: three characters, no leading dot, seven characters, and a fitting
    // name outside the directory given.
    const char* kept[] = {"orvane/.orvane-write-abc", "orvane/orvane-write-abcdef",
                          "orvane/12/.orvane-write-abcdefg", "Jeux/.orvane-write-abcdef"};
    for (const char* path : removed) WriteFileBytes(drive + "/" + path, "x");
    for (const char* path : kept) WriteFileBytes(drive + "/" + path, "x");
    // "folder" has six letters, so the name fits and being a directory is what spares it. The file
    // written next fits too, but is reachable from orvane solely through the link.
    fs::create_directories(drive + "/orvane/.orvane-write-folder");
    WriteFileBytes(outside + "/.orvane-write-abcdef", "x");

    EXPECT_EQ(RemoveUnfinishedWrites("C:\\orvane"), 2);
    for (const char* path : removed) EXPECT_FALSE(fs::exists(drive + "/" + path)) << path;
    for (const char* path : kept) EXPECT_TRUE(fs::exists(drive + "/" + path)) << path;
    EXPECT_TRUE(fs::exists(drive + "/orvane/.orvane-write-folder"));
    EXPECT_TRUE(fs::exists(outside + "/.orvane-write-abcdef"));
}

// Reading through a link is fine; changing anything through one is not.
TEST_F(DosServicesTest, NoChangeBelowTheConfinedDirectoryPassesThroughALink) {
    std::string outside = MakeScratchDir("outside");
    WriteFileBytes(outside + "/dirinfo.cfg", "ailleurs\r\n");
    fs::create_directory_symlink(outside, drive + "/orvane/13");
    WriteFileBytes(drive + "/target.cfg", "cible\r\n");
    // A second kind of link: here the last name of the path is the link, while 13 is a linked
    // folder on the way to a file.
    fs::create_symlink(drive + "/target.cfg", drive + "/orvane/12/Libre.mnu");
    ConfineChanges("C:\\orvane");

    std::string bytes;
    EXPECT_TRUE(ReadWholeFile("C:\\orvane\\13\\dirinfo.cfg", bytes));
    EXPECT_TRUE(LeadsThroughLink("C:\\orvane\\13\\dirinfo.cfg"));
    // This file doesn't exist; a missing last name is not taken for a link.
    EXPECT_FALSE(LeadsThroughLink("C:\\orvane\\12\\dirinfo.cfg"));
    EXPECT_FALSE(WriteWholeFile("C:\\orvane\\13\\dirinfo.cfg", "perdu"));
    EXPECT_FALSE(WriteWholeFile("C:\\orvane\\12\\Libre.mnu", "perdu"));
    EXPECT_FALSE(DeleteFile("C:\\orvane\\13\\dirinfo.cfg"));
    EXPECT_FALSE(MakeDirectory("C:\\orvane\\13\\21"));
    // The link itself is the target here, and it may not be removed as a directory either.
    EXPECT_FALSE(RemoveDirectory("C:\\orvane\\13"));
    EXPECT_EQ(ReadFileBytes(outside + "/dirinfo.cfg"), "ailleurs\r\n");
    EXPECT_EQ(ReadFileBytes(drive + "/target.cfg"), "cible\r\n");
    // One entry means dirinfo.cfg alone: neither folder 21 nor a temporary file got through the
    // link.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    // Outside the confined directory a change is the user's own business.
    EXPECT_TRUE(WriteWholeFile("C:\\Jeux\\note.txt", "ok"));
}

TEST_F(DosServicesTest, AFifoADirectoryOrAnOversizedFileIsNotRead) {
    // Opening a FIFO for plain reading blocks until a writer comes, and none does here, so a
    // reader that opened it that way would hang the test.
    ASSERT_EQ(mkfifo((drive + "/orvane/fifo").c_str(), 0644), 0);
    WriteFileBytes(drive + "/orvane/big", std::string(2000, 'x'));
    std::string bytes = "kept";
    EXPECT_EQ(ReadFileUpTo("C:\\orvane\\fifo", 100, bytes), FileRead::notRegular);
    EXPECT_EQ(ReadFileUpTo("C:\\orvane\\12", 100, bytes), FileRead::notRegular);
    EXPECT_EQ(ReadFileUpTo("C:\\orvane\\absent", 100, bytes), FileRead::missing);
    // The limit is inclusive: 2000 bytes are too many for 1999 and fit in 2000. Until that success
    // the string keeps its old text.
    EXPECT_EQ(ReadFileUpTo("C:\\orvane\\big", 1999, bytes), FileRead::tooLarge);
    EXPECT_EQ(bytes, "kept");
    EXPECT_EQ(ReadFileUpTo("C:\\orvane\\big", 2000, bytes), FileRead::ok);
    EXPECT_EQ(bytes.size(), 2000u);
}

}  // namespace
