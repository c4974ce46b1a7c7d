/*
 * Exercises the creation of the home directory from an installed sample, using real scratch
 * directories and real processes. CreateHomeOnFirstRun takes the drive and a list of sample
 * places, and reports through two strings: what was created, or why nothing could be. Copies under
 * way live in a folder on the drive, each in a subfolder named after a process id, and the later
 * tests plant such subfolders to see which are cleared. Other tests check where samples are looked
 * for, relative to the running executable.
 */
#include "startup/first_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/case_name.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Sorted because directory_iterator gives entries in no fixed order, which would make comparisons
// with a list unreliable.
std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FirstRunTest : public ::testing::Test {
protected:
    // The sample has a file in a subdirectory as well as one at the top, so a copy that does not
    // descend is caught. The drive starts empty, which is what makes a run the first one.
    void SetUp() override {
        drive_ = MakeScratchDir("drive");
        sample_ = MakeScratchDir("sample");
        WriteFileBytes(sample_ + "/init.cfg", "C:\\orvane\r\n0\r\n");
        WriteFileBytes(sample_ + "/11/dirinfo.cfg", "OUTILS\r\n11\\\r\n");
    }
    std::string drive_;
    std::string sample_;
};

TEST_F(FirstRunTest, CopiesTheSampleHomeWhenTheDriveHasNone) {
    std::string created, error;
    // The first place does not exist, so the search has to go on to the second.
    ASSERT_TRUE(CreateHomeOnFirstRun(drive_, {drive_ + "/not-installed", sample_}, created, error))
        << error;
    EXPECT_EQ(Entries(drive_), std::vector<std::string>{"orvane"})
        << "no half-made copy is left beside it";
    EXPECT_NE(created.find(drive_ + "/orvane"), std::string::npos) << created;
    EXPECT_NE(created.find(sample_), std::string::npos) << created;
    EXPECT_NE(created.find("--drive"), std::string::npos) << "how to choose another: " << created;
    EXPECT_EQ(ReadFileBytes(drive_ + "/orvane/init.cfg"), "C:\\orvane\r\n0\r\n");
    EXPECT_EQ(ReadFileBytes(drive_ + "/orvane/11/dirinfo.cfg"), "OUTILS\r\n11\\\r\n");
}

TEST_F(FirstRunTest, AHomeThatExistsInAnyCaseIsLeftAlone) {
    for (const char* name : {"orvane", "ORVANE"}) {
        std::string drive = MakeScratchDir(name);
        fs::create_directory(drive + "/" + name);
        // Starts with old text to show that the call clears it, since an empty string is how the
        // caller learns that nothing was made.
        std::string created = "stale", error;
        ASSERT_TRUE(CreateHomeOnFirstRun(drive, {sample_}, created, error)) << error;
        EXPECT_EQ(created, "") << "nothing to say when nothing was made";
        EXPECT_TRUE(Entries(drive + "/" + name).empty()) << name;
        // One entry means that no second home in the other case was created beside the existing
        // one.
        EXPECT_EQ(Entries(drive).size(), 1u) << name;
    }
}

TEST_F(FirstRunTest, NoSampleInstalledMakesNothingAndSaysWhereItLooked) {
    std::string created, error;
    EXPECT_FALSE(CreateHomeOnFirstRun(drive_, {drive_ + "/nowhere"}, created, error));
    EXPECT_NE(error.find(drive_ + "/nowhere"), std::string::npos) << error;
    EXPECT_EQ(created, "");
    EXPECT_TRUE(Entries(drive_).empty());
}

// An executable path and the sample places expected for it, in the order they are tried.
struct Layout {
    const char* executable;
    std::vector<std::string> candidates;
};

class SampleHomePlaces : public ::testing::TestWithParam<Layout> {};

TEST_P(SampleHomePlaces, FollowTheProgramsOwnPlace) {
    EXPECT_EQ(SampleHomeCandidates(GetParam().executable), GetParam().candidates);
}

// The share directory beside the program's own directory comes first, then one inside that
// directory: /usr/bin/orvane gives /usr/share and then /usr/bin/share. An empty path gives no
// places at all.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SampleHomePlaces,
    ::testing::Values(
        Layout{"/usr/bin/orvane", {"/usr/share/orvane/home", "/usr/bin/share/orvane/home"}},
        Layout{"/opt/o/bin/orvane", {"/opt/o/share/orvane/home", "/opt/o/bin/share/orvane/home"}},
        Layout{"/src/build/release/orvane",
               {"/src/build/share/orvane/home", "/src/build/release/share/orvane/home"}},
        Layout{"", {}}),
    [](const auto& info) { return CaseName(info.param.executable, info.index); });

TEST(FirstRun, TheRunningProgramIsFoundByItsRealPath) {
    std::string executable = RunningExecutable();
    ASSERT_FALSE(executable.empty());
    // Equality with the canonical form shows that the path is absolute and free of symbolic links,
    // so places worked out from its parent directories are real ones.
    EXPECT_EQ(executable, fs::canonical(executable).string());
    EXPECT_TRUE(fs::is_regular_file(executable));
}

}  // namespace

namespace {

// A copy cut short by a crash is left under its temporary name: the next
// start removes it and copies again; one whose process still runs stays.
TEST_F(FirstRunTest, ACopyCutShortIsRemovedAndMadeAgain) {
    // The child exits at once and is waited for, which leaves an id that no longer belongs to a
    // process. The parent of this test serves as the process that is still running.
    pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    std::string cutShort = drive_ + "/.orvane-first-run/" + std::to_string(ended);
    std::string running = drive_ + "/.orvane-first-run/" + std::to_string(getppid());
    WriteFileBytes(cutShort + "/init.cfg", "C:\\orv");
    WriteFileBytes(running + "/init.cfg", "C:\\orv");
    // This name only begins like the temporary folder's, so a cleanup that matched by prefix would
    // delete a user's file.
    WriteFileBytes(drive_ + "/.orvane-first-run-notes/a.txt", "mine");

    std::string created, error;
    ASSERT_TRUE(CreateHomeOnFirstRun(drive_, {sample_}, created, error)) << error;
    EXPECT_FALSE(fs::exists(cutShort));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_EQ(ReadFileBytes(drive_ + "/.orvane-first-run-notes/a.txt"), "mine");
    EXPECT_EQ(ReadFileBytes(drive_ + "/orvane/init.cfg"), "C:\\orvane\r\n0\r\n");
}

// A copy whose process was killed but not yet waited for by its parent (a
// zombie) is no copy under way: it is removed as well.
TEST_F(FirstRunTest, ACopyOfAProcessKilledButNotYetWaitedForIsRemoved) {
    pid_t killed = fork();
    if (killed == 0) {
        pause();
        _exit(0);
    }
    // SIGKILL ends the child out of its pause. Until it is waited for, its id still exists, so a
    // mere test for the id would take it for a running process.
    kill(killed, SIGKILL);
    siginfo_t info{};
    // Waits for the end, leaving the process a zombie.
    ASSERT_EQ(waitid(P_PID, killed, &info, WEXITED | WNOWAIT), 0);
    std::string cutShort = drive_ + "/.orvane-first-run/" + std::to_string(killed);
    WriteFileBytes(cutShort + "/init.cfg", "C:\\orv");

    std::string created, error;
    bool made = CreateHomeOnFirstRun(drive_, {sample_}, created, error);
    // Reaped only after the call, which has to see the zombie, but before the ASSERT, whose early
    // return would leave it behind.
    waitpid(killed, nullptr, 0);
    ASSERT_TRUE(made) << error;
    EXPECT_FALSE(fs::exists(cutShort));
    EXPECT_FALSE(fs::exists(drive_ + "/.orvane-first-run"));
    EXPECT_EQ(ReadFileBytes(drive_ + "/orvane/init.cfg"), "C:\\orvane\r\n0\r\n");
}

// The folder of copies under way goes with its last copy.
TEST_F(FirstRunTest, AFinishedCopyLeavesNoTemporaryFolder) {
    std::string created, error;
    ASSERT_TRUE(CreateHomeOnFirstRun(drive_, {sample_}, created, error)) << error;
    EXPECT_TRUE(fs::exists(drive_ + "/orvane/init.cfg"));
    EXPECT_FALSE(fs::exists(drive_ + "/.orvane-first-run"));
}

}  // namespace
