#include "menu/menu_file_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "display/file_stamp.h"
#include "scratch_home.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* path = "C:\\orvane\\init.cfg";

class MenuFileCache : public ScratchHome {
protected:
    void TearDown() override { SetStampSettling(3); }

    std::string Read(FileRead expected = FileRead::ok) {
        std::string bytes = "untouched";
        EXPECT_EQ(ReadMenuFile(path, 1024, bytes), expected);
        return bytes;
    }
};

// Stamps settled at once, so that every file read is kept: each way of
// changing a file is still seen at the next read.
TEST_F(MenuFileCache, AKeptFileIsReadAgainOnceItChanged) {
    SetStampSettling(0);
    Put("init.cfg", "first");
    EXPECT_EQ(Read(), "first");
    EXPECT_EQ(Read(), "first");
    Put("init.cfg", "second, longer");
    EXPECT_EQ(Read(), "second, longer");
    Put("other.cfg", "third, longer!");  // the same size, put in its place
    fs::rename(HostPath("other.cfg"), HostPath("init.cfg"));
    EXPECT_EQ(Read(), "third, longer!");
    fs::remove(HostPath("init.cfg"));
    EXPECT_EQ(Read(FileRead::missing), "untouched");
    fs::create_directory(HostPath("init.cfg"));
    EXPECT_EQ(Read(FileRead::notRegular), "untouched");
}

TEST_F(MenuFileCache, AKeptFileOverTheLimitIsRefused) {
    SetStampSettling(0);
    Put("init.cfg", "twelve bytes");
    EXPECT_EQ(Read(), "twelve bytes");
    std::string bytes;
    EXPECT_EQ(ReadMenuFile(path, 4, bytes), FileRead::tooLarge);
}

// An editor may put the old time back on a file it rewrote in place: the
// stamp still moves, on the inode's own time, which no program sets.
TEST_F(MenuFileCache, AFileRewrittenWithItsOldTimeIsReadAgain) {
    SetStampSettling(0);
    Put("init.cfg", "first");
    EXPECT_EQ(Read(), "first");
    auto time = fs::last_write_time(HostPath("init.cfg"));
    Put("init.cfg", "again");
    fs::last_write_time(HostPath("init.cfg"), time);
    EXPECT_EQ(Read(), "again");
}

// The file system's clock may be coarse: a stamp taken just after a change
// could be the one a second change leaves, so what was read with it is not
// kept.
TEST_F(MenuFileCache, AStampTakenJustAfterAChangeIsNotSettled) {
    Put("init.cfg", "first");
    FileStamp stamp;
    std::string resolved;
    ASSERT_TRUE(StampRegularFile(path, stamp, resolved));
    EXPECT_EQ(resolved, "C:\\ORVANE\\INIT.CFG");
    EXPECT_FALSE(stamp.settled);
    SetStampSettling(0);
    ASSERT_TRUE(StampRegularFile(path, stamp, resolved));
    EXPECT_TRUE(stamp.settled);
}

}  // namespace
