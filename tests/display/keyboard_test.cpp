/*
 * Checks that ReadKey hands out waiting keystrokes in the order they were pushed, and that
 * FlushKeyboard leaves none behind, whether few or many wait.
 */
#include <gtest/gtest.h>

#include "display/machine.h"
#include "display/platform.h"
#include "fake_host.h"

namespace {

TEST(Keyboard, ReadKeyGivesOrdinaryAndExtendedKeysInOrder) {
    FakeHost host;
    ResetMachine(&host, "/tmp");
    PushKey(Pc(), {'a', 30});
    PushKey(Pc(), {0, 59});  // F1
    PushKey(Pc(), {13, 28});
    PushKey(Pc(), {0x82, 0});  // é as typed
    EXPECT_EQ(ReadKey(), "a");
    // An extended key reads as a zero byte and then its scan code, 59 being ';'. The explicit
    // length 2 keeps that zero in the string.
    EXPECT_EQ(ReadKey(), std::string("\0;", 2));
    EXPECT_EQ(ReadKey(), "\r");
    EXPECT_EQ(ReadKey(), "\x82");
    EXPECT_EQ(ReadKey(), "");
    EXPECT_EQ(host.polls, 5);  // every read lets the host deliver input
}

TEST(Keyboard, FlushWithFewKeysEmptiesTheBufferAndReturns) {
    FakeHost host;
    ResetMachine(&host, "/tmp");
    for (char c : std::string("abc")) PushKey(Pc(), {static_cast<uint8_t>(c), 0});
    FlushKeyboard();
    EXPECT_TRUE(Pc().keyboard.empty());
    // Fifteen polls for three keys: the flush goes on past the first empty read.
    EXPECT_EQ(host.polls, 15);
}

TEST(Keyboard, FlushEmptiesAFullBuffer) {
    ResetMachine(nullptr, "/tmp");
    for (int i = 0; i < 20; ++i) PushKey(Pc(), {'k', 0});
    FlushKeyboard();
    EXPECT_EQ(ReadKey(), "");
}

}  // namespace
