/*
 * Drives a host that has no display from script text and checks when its steps take effect on a
 * virtual clock. Start parses the script, builds the host and resets the machine onto it; after
 * that, each Poll may move the clock and apply due steps to the mouse, the keyboard or the close
 * flag. Start has to come first, as there is no host until then. The shell tests run a real
 * /bin/sh, and the dump tests need just a VgaState.
 */
#include "display/headless_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "display/machine.h"
#include "display/platform.h"
#include "display/script.h"
#include "fake_host.h"
#include "support/test_support.h"

namespace {

constexpr double start = 1781517600.0;  // 2026-06-15 10:00:00

// A script that doesn't parse is reported with the parser's message, and the test continues with
// whatever steps came back.
std::vector<ScriptStep> Steps(const std::string& text) {
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_TRUE(ParseScript(text, steps, error)) << error;
    return steps;
}

// Polls until the virtual clock has passed `until`, as the program's waiting
// loops do.
void PollUntil(HeadlessHost& host, double until) {
    while (host.Now() < until) host.Poll(Pc());
}

class HeadlessHostTest : public ::testing::Test {
protected:
    // The machine receives a bare pointer while the fixture keeps ownership, so the host has to
    // stay alive as long as the machine is polled.
    void Start(const std::string& script) {
        host_ = std::make_unique<HeadlessHost>(Steps(script), start);
        ResetMachine(host_.get(), MakeScratchDir("drive"));
    }
    std::unique_ptr<HeadlessHost> host_;
};

TEST_F(HeadlessHostTest, EachStepIsFollowedByFiftyMilliseconds) {
    // A click counts as three steps and "key ab" as two. From the start: move at 0, pointer to 30
    // at 0.05, press at 0.10, release at 0.15, 'a' at 0.20, 'b' at 0.25, close at 0.30. The checks
    // wait one millisecond beyond these times, since polls needn't land on them exactly.
    Start("move 10 20\nclick 30 40\nkey ab\n");
    Machine& pc = Pc();
    host_->Poll(pc);
    EXPECT_EQ(pc.mouse.x, 10);
    PollUntil(*host_, start + 0.049);
    EXPECT_EQ(pc.mouse.x, 10) << "the next step came early";
    PollUntil(*host_, start + 0.051);
    EXPECT_EQ(pc.mouse.x, 30);
    EXPECT_FALSE(pc.mouse.left);
    PollUntil(*host_, start + 0.101);
    EXPECT_TRUE(pc.mouse.left);
    PollUntil(*host_, start + 0.151);
    EXPECT_FALSE(pc.mouse.left);
    PollUntil(*host_, start + 0.201);
    ASSERT_EQ(pc.keyboard.size(), 1u);
    PollUntil(*host_, start + 0.251);
    ASSERT_EQ(pc.keyboard.size(), 2u);
    EXPECT_EQ(pc.keyboard[1].character, 'b');
    EXPECT_FALSE(pc.closeRequested);
    PollUntil(*host_, start + 0.301);
    EXPECT_TRUE(pc.closeRequested) << "the script ran out after the last pause";
}

TEST_F(HeadlessHostTest, AMinuteOfVirtualTimeTakesAFixedNumberOfPolls) {
    Start("wait 60\n");
    Machine& pc = Pc();
    long polls = 0;
    // The cap ends the loop if the script never asks to close, so the test fails instead of
    // hanging.
    while (!pc.closeRequested && polls < 10'000'000) {
        host_->Poll(pc);
        ++polls;
    }
    EXPECT_TRUE(pc.closeRequested);
    EXPECT_NEAR(polls, 60.0 / HeadlessHost::pollStep, 2);
    EXPECT_NEAR(host_->Now() - start, 60.0, 0.001);
}

TEST_F(HeadlessHostTest, ClockAtTheHeadSetsTimeBeforeTheFirstPoll) {
    Start("clock 2030-01-02 03:04:05\nwait 1\nclock 2031-01-01 00:00:00\nmove 7 8\n");
    double first = 1893553445.0;  // 2030-01-02 03:04:05
    EXPECT_DOUBLE_EQ(host_->Now(), first);
    // The second clock line throws the time far past this limit, so polling stops right there. The
    // mouse has moved by then, which means the poll that set the clock also carried out the step
    // after it.
    PollUntil(*host_, first + 1.0001);
    EXPECT_NEAR(host_->Now(), 1924992000.0, 0.001) << "the second clock line moves the time on";
    EXPECT_EQ(Pc().mouse.x, 7) << "steps after a clock line are due from the new time";
}

TEST_F(HeadlessHostTest, TimeStandsStillWhileACommandRuns) {
    Start("move 1 1\nmove 2 2\n");
    // Applies the first move, which leaves the second due 0.05 s later.
    host_->Poll(Pc());
    host_->BeginCommand();
    double frozenAt = host_->Now();
    for (int i = 0; i < 1000; ++i) host_->Poll(Pc());
    // Compared exactly, not nearly: a thousand polls during a command may not move the clock at
    // all.
    EXPECT_EQ(host_->Now(), frozenAt);
    EXPECT_EQ(Pc().mouse.x, 1);
    host_->EndCommand();
    // The pause resumes where it stopped, so 0.06 s after the command is enough for the second
    // move.
    PollUntil(*host_, frozenAt + 0.06);
    EXPECT_EQ(Pc().mouse.x, 2);
}

// A type of its own, so the test can tell the script's end from any other exception. Throwing is
// what gets control out of RunCommandLine while the shell still waits.
struct ScriptClosed {};
[[noreturn]] void ThrowScriptClosed() { throw ScriptClosed{}; }

// The interactive shell: only the script can type into it, so its keys must
// arrive although time stands still for launched programs; and a script that
// runs out while the shell waits ends it.
class ScriptedShellTest : public HeadlessHostTest {
protected:
    void SetUp() override {
        const char* shell = std::getenv("SHELL");
        // Copied at once, because the setenv below may invalidate the pointer from getenv. The
        // optional keeps "not set" apart from "set but empty", so TearDown can restore either.
        savedShell_ = shell ? std::optional<std::string>(shell) : std::nullopt;
        setenv("SHELL", "/bin/sh", 1);
    }
    void TearDown() override {
        if (savedShell_)
            setenv("SHELL", savedShell_->c_str(), 1);
        else
            unsetenv("SHELL");
    }
    void StartShell(const std::string& script) {
        Start(script);
        SetTextMode();
        Pc().onClose = ThrowScriptClosed;
    }
    std::optional<std::string> savedShell_;
};

TEST_F(ScriptedShellTest, TheScriptTypesIntoTheShell) {
    // The shell works out $((40+2)), so a row reading exactly "ok42" is its output and not the
    // echo of the typed line. The final wait keeps the script from running out before the shell
    // has exited with 4.
    StartShell("wait 0.5\nkey echo ok$((40+2)); exit 4<Enter>\nwait 5\n");
    EXPECT_EQ(RunCommandLine(""), 4);
    bool shown = false;
    for (int row = 1; row <= textRows; ++row) shown = shown || TextRow(row) == "ok42";
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Pc().closeRequested);
}

TEST_F(ScriptedShellTest, TheEndOfTheScriptEndsAWaitingShell) {
    // Without <Enter> the shell is left with half a line when the script ends.
    StartShell("wait 0.5\nkey echo\n");
    EXPECT_THROW(RunCommandLine(""), ScriptClosed);
}

TEST_F(HeadlessHostTest, QuitClosesAtOnceAndTextDumpsAreWritten) {
    std::string file = MakeScratchDir("out") + "/screen.txt";
    // A single Poll both writes the dump and closes; the ten seconds after quit are never waited
    // for.
    Start("text " + file + "\nquit\nwait 10\n");
    Machine& pc = Pc();
    pc.vga.textChars[0] = 'A';
    host_->Poll(pc);
    EXPECT_TRUE(pc.closeRequested);
    std::string dump = ReadFileBytes(file);
    // 25 lines in all: trailing blanks go, but this dump keeps the empty rows.
    EXPECT_EQ(dump, "A\n" + std::string(24, '\n'));
}

struct DumpCase {
    const char* name;
    std::vector<std::pair<int, std::string>> rows;  // row from 0, cp437 text
    std::string printed;
};

class TextDump : public ::testing::TestWithParam<DumpCase> {};

TEST_P(TextDump, DropsTrailingBlanksAndEmptyRows) {
    VgaState vga;
    vga.textChars.fill(' ');
    // Last cell of row 0. If 0 weren't treated as blank, the first row would come out 80
    // characters long.
    vga.textChars[79] = 0;  // a cell never written counts as blank
    for (const auto& [row, text] : GetParam().rows) {
        for (size_t i = 0; i < text.size(); ++i)
            vga.textChars[row * textColumns + i] = uint8_t(text[i]);
    }
    // With true, empty rows after the last text are dropped, while those before or between texts
    // stay as bare newlines. With false there are 25 lines, beginning with the same text.
    EXPECT_EQ(TextScreenDump(vga, true), GetParam().printed);
    std::string full = TextScreenDump(vga, false);
    EXPECT_EQ(std::count(full.begin(), full.end(), '\n'), 25);
    EXPECT_EQ(full.substr(0, GetParam().printed.size()), GetParam().printed);
}

// In "gaps", row 1 becomes an empty line and the leading blanks of row 2 remain. In "accents",
// bytes 0x82 and 0x85 come out as two UTF-8 bytes each. "lastRow" fills row 24 to its full width,
// so nothing can be trimmed.
INSTANTIATE_TEST_SUITE_P(
    Screens, TextDump,
    ::testing::Values(DumpCase{"empty", {}, ""},
                      DumpCase{"gaps", {{0, "VYR   "}, {2, "  x y  "}}, "VYR\n\n  x y\n"},
                      DumpCase{"accents", {{0, "\x82t\x82 \x85"}}, "\xC3\xA9t\xC3\xA9 \xC3\xA0\n"},
                      DumpCase{"lastRow",
                               {{24, std::string(80, '-')}},
                               std::string(24, '\n') + std::string(80, '-') + "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessHostTest, ShutdownPrintsOnlyATextScreen) {
    Start("");
    Machine& pc = Pc();
    // Cell 80 is the first of the second row, hence the newline before Z in the output. The cell
    // still holds Z in graphics mode, where nothing is printed.
    pc.vga.textChars[80] = 'Z';
    ::testing::internal::CaptureStdout();
    host_->Shutdown(pc, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\nZ\n");
    pc.vga.graphicsMode = true;
    ::testing::internal::CaptureStdout();
    host_->Shutdown(pc, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

}  // namespace
