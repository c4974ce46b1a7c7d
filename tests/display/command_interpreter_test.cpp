/*
 * Runs command lines through RunCommandLine on a scratch drive with a fake host, then compares the
 * returned status, the text screen, the speaker tones and the host's counts of commands begun and
 * ended. The lines are run by real child processes, so the cases lean on a POSIX shell and, in one
 * place, on /proc. The fixture resets the machine before a test body starts; a test that types
 * keys or closes the window sets host.onPoll and Pc().onClose before it runs its line, because the
 * call returns only when the command is over.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "display/machine.h"
#include "display/platform.h"
#include "fake_host.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

class CommandInterpreterTest : public ::testing::Test {
protected:
    void SetUp() override {
        drive = MakeScratchDir("drive");
        fs::create_directories(drive + "/orvane");
        WriteFileBytes(drive + "/orvane/init.cfg", "menu\r\n");
        ResetMachine(&host, drive);
        SetTextMode();
    }
    void WriteScript(const std::string& hostPath, const std::string& body) {
        // The #! line and the owner's execute bit let the script be started by its path alone.
        WriteFileBytes(hostPath, "#!/bin/sh\n" + body);
        fs::permissions(hostPath, fs::perms::owner_all);
    }
    // A row matches only as a whole, so text that shares its row with a prompt or an echoed
    // command is not found.
    bool ScreenShows(const std::string& text) {
        for (int row = 1; row <= textRows; ++row) {
            if (TextRow(row) == text) return true;
        }
        return false;
    }
    FakeHost host;
    std::string drive;
};

// Every name here would run something else, or nothing, if the shell saw
// the path unquoted.
TEST_F(CommandInterpreterTest, TheProgramPathReachesTheShellQuoted) {
    const std::string names[] = {
        "odd dir/it's $HOME;touch pwned.sh",
        "a$(touch pwned).sh",
        "q\"uo`touch pwned`te&.sh",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        fs::remove_all(drive + "/odd dir");
        WriteScript(drive + "/" + name, "echo \"$1\" > \"$HOME_MARK\"\n");
        std::string dosPath = "C:\\" + name;
        std::replace(dosPath.begin(), dosPath.end(), '/', '\\');
        setenv("HOME_MARK", (drive + "/marker").c_str(), 1);
        // The script writes only $1. A marker of "hello" shows that the arguments are still split
        // into words although the path is quoted.
        EXPECT_EQ(RunCommandLine(dosPath + " hello  world"), 0);
        EXPECT_EQ(ReadFileBytes(drive + "/marker"), "hello\n");
        // The first name would run `touch pwned.sh` and the other two `touch pwned`, so both files
        // are looked for.
        EXPECT_FALSE(fs::exists(drive + "/pwned"));
        EXPECT_FALSE(fs::exists(drive + "/pwned.sh"));
        fs::remove(drive + "/" + name);
    }
    unsetenv("HOME_MARK");
}

TEST_F(CommandInterpreterTest, RunsInTheCurrentDirectoryAndReturnsTheStatus) {
    ASSERT_TRUE(ChangeDirectory("C:\\ORVANE"));
    struct Case {
        const char* line;
        int status;
    };
    // A failed `test` gives 1, so a status of 5 or 7 proves that the conditions before the exit
    // held. Death by a signal counts as 128 plus its number, here 137.
    const Case cases[] = {
        {"test -f init.cfg && exit 5", 5},
        {"test \"$TERM\" = xterm-xfree86 && test \"$(stty size)\" = \"25 80\" && exit 7", 7},
        {"exit 0", 0},
        {"kill -9 $$", 128 + 9},
        {"C:\\orvane\\absent.sh", 127},  // cannot be started: an error status, not a hang
        {"D:\\GAME.EXE", 127},
    };
    for (const Case& command : cases)
        EXPECT_EQ(RunCommandLine(command.line), command.status) << command.line;
    // The two lines that cannot be started must also pair a begin with an end.
    EXPECT_EQ(host.commandsBegun, 6);
    EXPECT_EQ(host.commandsEnded, 6);
}

TEST_F(CommandInterpreterTest, OutputAppearsOnTheTextScreenInCodePage437) {
    SetTextPosition(3, 1);
    // Octal 303 251 is é in UTF-8 and must arrive as the single byte 82 hex. The last echo goes to
    // standard error, which shares the screen.
    EXPECT_EQ(RunCommandLine("echo bonjour; printf 'caf\\303\\251\\n'; echo erreur >&2"), 0);
    EXPECT_EQ(TextRow(3), "bonjour");
    EXPECT_EQ(TextRow(4), "caf\x82");
    EXPECT_EQ(TextRow(5), "erreur");
}

// The bell rings the speaker briefly, then silences it.
TEST_F(CommandInterpreterTest, TheBellIsAShortBeep) {
    EXPECT_EQ(RunCommandLine("printf '\\a'; sleep 0.4"), 0);
    ASSERT_EQ(host.tones.size(), 2u);
    EXPECT_GT(host.tones[0], 0);
    EXPECT_EQ(host.tones[1], 0);
}

TEST_F(CommandInterpreterTest, TheChildInheritsNoDescriptorOfTheProgram) {
    int open = ::open("/dev/null", O_RDONLY);  // no close-on-exec, as a library might leave it
    // Numbers 0 to 2 are the standard streams, which a child has in any case and which would prove
    // nothing.
    ASSERT_GE(open, 3);
    std::string line = "test -e /proc/self/fd/" + std::to_string(open) + " && exit 9; exit 0";
    EXPECT_EQ(RunCommandLine(line), 0);
    close(open);
}

// The close handler may not return, so it throws; the exception carries control out of
// RunCommandLine and back to the test.
struct WindowClosed {};
[[noreturn]] void ThrowWindowClosed() { throw WindowClosed{}; }

TEST_F(CommandInterpreterTest, AnEmptyLineOpensAnInteractiveShellFedWithKeys) {
    const char* savedShell = std::getenv("SHELL");
    // Copied at once, because setenv may invalidate the pointer getenv returned.
    std::string shell = savedShell ? savedShell : "";
    setenv("SHELL", "/bin/sh", 1);
    // One key a poll once the prompt is shown, as a person types: the BIOS
    // buffer holds only 15.
    std::string typing = "echo ok$((40+2)); exit 4\r";
    int idlePolls = 0;
    host.onPoll = [&typing, &idlePolls](Machine& pc) {
        // A shell that never ends fails the test instead of hanging it.
        if (typing.empty() || TextRow(1).empty()) pc.closeRequested = ++idlePolls > 3000;
        if (typing.empty() || TextRow(1).empty()) return;
        PushKey(pc, {static_cast<uint8_t>(typing[0]), 0});
        typing.erase(0, 1);
    };
    Pc().onClose = ThrowWindowClosed;
    EXPECT_EQ(RunCommandLine(""), 4);
    // The typed line shows $((40+2)), so "ok42" can come only from the shell having evaluated it.
    EXPECT_TRUE(ScreenShows("ok42"));
    if (savedShell)
        setenv("SHELL", shell.c_str(), 1);
    else
        unsetenv("SHELL");
}

TEST_F(CommandInterpreterTest, ClosingTheWindowEndsTheChildAndTheCommand) {
    std::string pidFile = drive + "/child.pid";
    host.onPoll = [](Machine& pc) { pc.closeRequested = true; };
    Pc().onClose = ThrowWindowClosed;
    // `exec` keeps the process number, so the pid written by the shell is also that of the sleep.
    EXPECT_THROW(RunCommandLine("echo $$ > '" + pidFile + "'; exec sleep 30"), WindowClosed);
    EXPECT_EQ(host.commandsEnded, 1);
    std::string pid = ReadFileBytes(pidFile);
    // The close request comes at the first poll, possibly before the child has written its pid; an
    // empty file is therefore no failure.
    if (!pid.empty()) {
        // Signal 0 only asks whether the process exists. A zombie still exists, so a nonzero
        // result also means it was waited for.
        EXPECT_NE(kill(std::stoi(pid), 0), 0);  // gone and reaped
    }
}

}  // namespace
