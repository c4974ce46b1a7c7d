// The session's keeper is forked before it knows its plan: the plan reaches
// it whole however large, a keeper waiting for its plan holds none of the
// launcher's descriptors, and one that no launch took leaves with the
// launcher.

#include "display/child_session.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "display/machine.h"
#include "display/platform.h"
#include "fake_host.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The processes whose parent is `parent`.
std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> children;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        size_t close = text.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(text.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
            children.push_back(std::stoi(name));
    }
    return children;
}

// The first child of this process to appear within two seconds, or -1.
pid_t AwaitChild() {
    for (int i = 0; i < 200; ++i) {
        std::vector<pid_t> children = ChildrenOf(getpid());
        if (!children.empty()) return children.front();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

// Gone, or ended and not yet reaped by whoever took it in.
bool Ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    return close == std::string::npos || text[close + 2] == 'Z';
}

class ChildSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string drive = MakeScratchDir("drive");
        ResetMachine(&host, drive);
        SetTextMode();
    }
    FakeHost host;
};

TEST_F(ChildSessionTest, APlanLargerThanTheSocketTakesAtOnceArrivesWhole) {
    std::string part(100000, 'a');  // the most the kernel takes for one string is 128 KB
    std::string check =
        "test ${#1} -eq 100000 && test \"$1$2\" = \"$3$1\" && test \"$BIG\" = \"$2\" && exit 9";
    for (bool prepared : {false, true}) {
        if (prepared) PrepareSession();
        EXPECT_EQ(RunProgram({"/bin/sh", "-c", check, "sh", part, part, part}, {"BIG=" + part}), 9)
            << (prepared ? "prepared ahead" : "as it comes");
    }
}

TEST_F(ChildSessionTest, AKeeperWaitingForItsPlanHoldsNoDescriptorOfTheLauncher) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);  // no close-on-exec, as a library might leave it
    PrepareSession();
    ASSERT_GT(AwaitChild(), 0);
    close(ends[1]);
    pollfd ready{ends[0], POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 2000), 1) << "the keeper holds the pipe's other end";
    char byte = 0;
    EXPECT_EQ(read(ends[0], &byte, 1), 0);
    close(ends[0]);
    EXPECT_EQ(RunCommandLine("exit 3"), 3);  // and then runs its program
}

TEST_F(ChildSessionTest, AKeeperNoLaunchTookLeavesWithTheLauncher) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t launcher = fork();
    if (launcher == 0) {
        PrepareSession();
        pid_t keeper = AwaitChild();
        ssize_t ignored = write(report[1], &keeper, sizeof keeper);
        (void)ignored;
        pause();
        _exit(0);
    }
    pid_t keeper = -1;
    ASSERT_EQ(read(report[0], &keeper, sizeof keeper), ssize_t(sizeof keeper));
    ASSERT_GT(keeper, 0);
    kill(launcher, SIGKILL);
    waitpid(launcher, nullptr, 0);
    for (int i = 0; i < 200 && !Ended(keeper); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(Ended(keeper));
    close(report[0]);
    close(report[1]);
}

}  // namespace
