#include "menu/pending_change.h"

#include <filesystem>

#include "core/shared_state.h"
#include "scratch_home.h"

namespace fs = std::filesystem;

namespace {

PendingChange SampleChange() {
    PendingChange change;
    change.madeDirs = {"C:\\orvane\\14"};
    change.files = {
        FileSnapshot{"C:\\orvane\\init.cfg", true, true, "C:\\orvane\r\n0\r\n"},
        FileSnapshot{"C:\\orvane\\Libre.mnu", true, true, std::string("1\r\nEND\n\r\n\0x", 11)},
        FileSnapshot{"C:\\orvane\\14\\dirinfo.cfg", false, false, ""}};
    return change;
}

bool Same(const PendingChange& a, const PendingChange& b) {
    if (a.madeDirs != b.madeDirs || a.files.size() != b.files.size()) return false;
    for (size_t i = 0; i < a.files.size(); ++i) {
        const FileSnapshot &x = a.files[i], &y = b.files[i];
        if (x.path != y.path || x.existed != y.existed || x.bytes != y.bytes) return false;
    }
    return true;
}

TEST(PendingChangeRecord, ReadsBackWholeAndRefusesEveryShortenedCopy) {
    std::string bytes = EncodeChange(SampleChange());
    PendingChange decoded;
    ASSERT_TRUE(DecodeChange(bytes, decoded));
    EXPECT_TRUE(Same(decoded, SampleChange()));
    for (size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(DecodeChange(bytes.substr(0, length), decoded)) << length;
    }
    EXPECT_FALSE(DecodeChange(bytes + "F 1 1 1\nab\n", decoded));
}

class PendingChangeReplay : public ScratchHome {
protected:
    void SetUp() override {
        ScratchHome::SetUp();
        state.homeDir = "C:\\orvane";
        state.groupPath.clear();
        Put("init.cfg", "new\r\n");
        Put("Libre.mnu", "0\r\n");
        Put("14\\dirinfo.cfg", "NEUF\r\n");
        WriteFileBytes(HostPath(".orvane-change"), EncodeChange(SampleChange()));
    }
};

// As after a crash in the middle of a new group: every file back, the
// folder it made gone, the record gone.
TEST_F(PendingChangeReplay, PutsBackEveryFileAndRemovesWhatTheChangeMade) {
    ASSERT_TRUE(ReplayPendingChange()) << state.fileError;
    EXPECT_EQ(Get("init.cfg"), "C:\\orvane\r\n0\r\n");
    EXPECT_EQ(Get("Libre.mnu"), std::string("1\r\nEND\n\r\n\0x", 11));
    EXPECT_FALSE(fs::exists(HostPath("14")));
    EXPECT_FALSE(fs::exists(HostPath(".orvane-change")));
    EXPECT_TRUE(ReplayPendingChange()) << "nothing left to do";
}

TEST_F(PendingChangeReplay, LeavesAnythingElseInAFolderItMade) {
    Put("14\\notes.txt", "mine");
    ASSERT_TRUE(ReplayPendingChange()) << state.fileError;
    EXPECT_EQ(Get("14\\notes.txt"), "mine");
    EXPECT_FALSE(fs::exists(HostPath("14\\dirinfo.cfg")));
}

// A record that cannot be undone now stays for the next start, and no new
// change may begin over it.
TEST_F(PendingChangeReplay, ARecordThatCannotBeUndoneStaysAndBlocksTheNextChange) {
    fs::remove(HostPath("init.cfg"));
    fs::create_directories(HostPath("init.cfg"));  // no file can be put back there
    EXPECT_FALSE(ReplayPendingChange());
    EXPECT_TRUE(fs::exists(HostPath(".orvane-change")));
    EXPECT_FALSE(BeginChange(PendingChange{}));
    EXPECT_EQ(state.fileError.rfind("modification inachev\x82", 0), 0u) << state.fileError;
}

TEST_F(PendingChangeReplay, ADamagedRecordIsRemovedAndTouchesNothing) {
    WriteFileBytes(HostPath(".orvane-change"), "ORVANE-CHANGE 1\nF 1 9");
    EXPECT_TRUE(ReplayPendingChange());
    EXPECT_FALSE(fs::exists(HostPath(".orvane-change")));
    EXPECT_EQ(Get("init.cfg"), "new\r\n");
    EXPECT_EQ(Get("14\\dirinfo.cfg"), "NEUF\r\n");
}

}  // namespace

namespace {

// An undo that cannot write says so after the cause, and keeps the record,
// so that the next start puts back what it could not.
TEST_F(PendingChangeReplay, AnUndoThatCannotWriteSaysSoAndKeepsTheRecord) {
    fs::remove(HostPath("init.cfg"));
    fs::create_directories(HostPath("init.cfg"));
    state.fileError =
        "\x82"
        "criture impossible: C:\\orvane\\Libre.mnu";
    EXPECT_FALSE(UndoChange(SampleChange()));
    EXPECT_EQ(state.fileError,
              "\x82"
              "criture impossible: C:\\orvane\\Libre.mnu (annulation "
              "inachev\x82"
              "e, reprise au prochain d\x82marrage)");
    EXPECT_TRUE(fs::exists(HostPath(".orvane-change")));
    EXPECT_EQ(Get("Libre.mnu"), std::string("1\r\nEND\n\r\n\0x", 11)) << "the rest is put back";
}

}  // namespace
