/*
 * Checks the state ResetMachine gives the simulated PC, and how that PC treats its host, its
 * keyboard limit and the end of the program. The machine is one shared object reached through
 * Pc(), so each test resets it before checking anything. PollHost turns a close request into a
 * call of onClose, and EndProgram leaves by an exception after shutting the host down.
 */
#include "display/machine.h"

#include <gtest/gtest.h>

#include "fake_host.h"

namespace {

TEST(Machine, PowersOnInTextModeWithTheStandardColours) {
    FakeHost host;
    // These two are spoiled first, so that the values checked below can only come from the reset.
    Pc().mouse.installed = false;
    Pc().dos.currentDirectory = "C:\\ELSEWHERE";
    ResetMachine(&host, "/drive");

    const Machine& pc = Pc();
    EXPECT_FALSE(pc.vga.graphicsMode);
    EXPECT_EQ(TextRow(1), "");
    EXPECT_EQ(pc.vga.textColours[0], 7);
    EXPECT_EQ(pc.vga.palette[0], (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(pc.vga.palette[6], (std::array<uint8_t, 3>{42, 21, 0}));  // brown, not dark yellow
    EXPECT_EQ(pc.vga.palette[9], (std::array<uint8_t, 3>{21, 21, 63}));
    EXPECT_EQ(pc.vga.palette[15], (std::array<uint8_t, 3>{63, 63, 63}));
    EXPECT_TRUE(pc.keyboard.empty());
    EXPECT_TRUE(pc.mouse.installed);
    EXPECT_EQ(pc.mouse.visibility, -1);
    EXPECT_EQ(pc.dos.currentDirectory, "C:\\");
    EXPECT_EQ(pc.dos.driveC, "/drive");
    EXPECT_EQ(pc.host, &host);
}

TEST(Machine, TheSixteenthWaitingKeystrokeIsLost) {
    ResetMachine(nullptr, "/tmp");
    for (int i = 0; i < 16; ++i) PushKey(Pc(), {static_cast<uint8_t>('a' + i), 0});
    ASSERT_EQ(Pc().keyboard.size(), 15u);
    // 'a' + 14 is 'o': the newest stroke, 'p', was dropped and the fifteen older ones kept.
    EXPECT_EQ(Pc().keyboard.back().character, 'o');
}

int closeCalls = 0;
void CountClose() { ++closeCalls; }

TEST(Machine, PollRunsTheCloseActionOnceAfterACloseRequest) {
    FakeHost host;
    ResetMachine(&host, "/tmp");
    closeCalls = 0;
    Pc().onClose = CountClose;
    PollHost();
    EXPECT_EQ(closeCalls, 0);
    // The request is raised again on both polls that follow, yet the action must run once.
    host.onPoll = [](Machine& pc) { pc.closeRequested = true; };
    PollHost();
    PollHost();
    EXPECT_EQ(closeCalls, 1);
    EXPECT_EQ(host.polls, 3);
}

TEST(Machine, EndProgramShutsTheHostDownAndUnwinds) {
    FakeHost host;
    ResetMachine(&host, "/tmp");
    try {
        EndProgram(3);
        FAIL() << "EndProgram returned";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.status, 3);
    }
    EXPECT_EQ(host.shutdowns, std::vector<int>{3});
}

}  // namespace
