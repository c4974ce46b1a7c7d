// Launched programs on the terminal, through the whole program headless:
// colours, accents and box drawing as the screen shows them, a line read
// from the script's keys, a full-screen curses program, Ctrl+C, a program
// killed by a signal, and programs left running in the background.

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "desktop_fixture.h"

namespace fs = std::filesystem;

namespace {

// A drive whose one program entry runs `command` in C:\JEUX.
std::string DriveRunning(const std::string& command) {
    std::string drive = MakeDesktopDrive("drive", {}, {{"Essai", command, "C:\\JEUX"}});
    fs::create_directories(drive + "/JEUX");
    return drive;
}

// The start-up, then a click on the entry; `during` goes on while it runs.
RunResult LaunchWith(const std::string& drive, const std::string& during) {
    Spot item = ItemSpot(1);
    std::string script = "wait 2\nmove " + std::to_string(item.x) + " " + std::to_string(item.y) +
                         "\nwait 0.2\ndown\nup\n" + during;
    return RunOrvane({"--drive", "C=" + drive}, script);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The colours in the 8 x 16 cell (row and column from 0) of a text shot.
std::set<int> CellColours(const PngImage& shot, int row, int column) {
    std::set<int> colours;
    for (int y = row * 16; y < row * 16 + 16; ++y) {
        for (int x = column * 8; x < column * 8 + 8; ++x) colours.insert(shot.at(x, y));
    }
    return colours;
}

constexpr const char* returnLine = "Pressez une touche ou cliquez pour retourner sur Vyr Orvane.";

TEST(TerminalPrograms, ColoursAccentsAndBoxDrawingShowCellByCell) {
    std::string drive = DriveRunning("sh couleurs.sh");
    // The 16 colours as digits 0 to F on a grey paper, then accents, box
    // drawing and a character the adapter lacks.
    WriteFileBytes(
        drive + "/JEUX/couleurs.sh",
        "for c in 30 31 32 33 34 35 36 37; do printf '\\033[%s;47m%s' $c $((c-30)); done\n"
        "for c in 0 1 2 3 4 5 6 7; do printf '\\033[9%s;47m%X' $c $((c+8)); done\n"
        "printf '\\033[0m\\n\\303\\251\\303\\240\\303\\247 "
        "\\342\\224\\214\\342\\224\\200\\342\\224\\220 "
        "\\342\\225\\224\\342\\225\\220\\342\\225\\227 \\342\\202\\254\\n'\n");
    std::string out = MakeScratchDir("out");
    RunResult run = LaunchWith(drive, "wait 1\ntext " + out + "/screen.txt\nshot " + out +
                                          "/screen.png\nkey x\nwait 0.5\n");
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> rows = Lines(ReadFileBytes(out + "/screen.txt"));
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[0], "0123456789ABCDEF");
    EXPECT_EQ(rows[1], "éàç ┌─┐ ╔═╗ ?");
    EXPECT_EQ(rows[3], returnLine);
    PngImage shot = ReadPng(out + "/screen.png");
    ASSERT_EQ(shot.height, 400);
    const int vga[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int column = 0; column < 16; ++column) {
        std::set<int> expected = {vga[column], 7};
        EXPECT_EQ(CellColours(shot, 0, column), expected) << "colour " << column;
    }
    EXPECT_EQ(CellColours(shot, 1, 0), (std::set<int>{0, 7})) << "accents in grey on black";
}

// 256-colour and RGB codes take the adapter colour nearest to the colour
// they name; colours 16 to 255 are those of the usual table (a cube of 0, 95,
// 135, 175, 215 and 255 a component, then greys from 8 by 10).
TEST(TerminalPrograms, ColourCodesBeyondSixteenTakeTheNearestColour) {
    struct Case {
        const char* code;
        std::set<int> colours;  // of the cell, ink and paper
    };
    const Case cases[] = {
        {"38;5;22", {2, 0}},        {"38;5;58", {6, 0}},   {"38;5;52", {4, 0}},
        {"38;5;244", {7, 0}},       {"38;5;208", {12, 0}}, {"38;2;0;0;255", {1, 0}},
        {"38;2;200;0;200", {5, 0}}, {"48;5;22", {7, 2}},
    };
    std::string line;
    for (const Case& c : cases) line += std::string("\\033[") + c.code + "m#\\033[0m";
    std::string drive = DriveRunning("sh couleurs.sh");
    WriteFileBytes(drive + "/JEUX/couleurs.sh", "printf '" + line + "\\n'\n");
    std::string out = MakeScratchDir("out");
    RunResult run = LaunchWith(drive, "wait 1\nshot " + out + "/screen.png\nkey x\nwait 0.5\n");
    EXPECT_EQ(run.status, 0) << run.err;
    PngImage shot = ReadPng(out + "/screen.png");
    ASSERT_EQ(shot.height, 400);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(CellColours(shot, 0, static_cast<int>(i)), cases[i].colours) << cases[i].code;
}

TEST(TerminalPrograms, AProgramReadsTheLineTheScriptTypes) {
    std::string drive = DriveRunning("IFS= read -r ligne; printf %s \"$ligne\" > lu.txt");
    RunResult run =
        LaunchWith(drive, "wait 0.5\nkey Bonjour été 5 €<Enter>\nwait 2\nkey x\nwait 0.5\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(drive + "/JEUX/lu.txt"), "Bonjour \xc3\xa9t\xc3\xa9 5 \xe2\x82\xac");
}

TEST(TerminalPrograms, AFullScreenProgramDrawsTakesArrowsAndRestoresTheScreen) {
    std::string drive =
        DriveRunning(std::string("echo avant; '") + CURSES_PROBE + "' touches.txt; echo apres");
    std::string out = MakeScratchDir("out");
    RunResult run = LaunchWith(drive, "wait 1\ntext " + out + "/running.txt\nshot " + out +
                                          "/running.png\nkey <Up><Up><Right>\nwait 0.5\ntext " +
                                          out + "/moved.txt\nkey q\nwait 1\ntext " + out +
                                          "/after.txt\nkey x\nwait 0.5\n");
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> running = Lines(ReadFileBytes(out + "/running.txt"));
    ASSERT_EQ(running.size(), 25u);
    EXPECT_EQ(
        running[0], "┌" + [] {
            std::string line;
            for (int i = 0; i < 78; ++i) line += "─";
            return line;
        }() + "┐");
    EXPECT_EQ(running[1].substr(0, 15), "│ SONDE 80x25");
    EXPECT_EQ(running[24].substr(0, 3), "└");
    EXPECT_NE(running[12].find('@'), std::string::npos) << "the marker";
    PngImage shot = ReadPng(out + "/running.png");
    EXPECT_EQ(CellColours(shot, 3, 2), (std::set<int>{6, 1})) << "yellow (brown) on blue";
    std::vector<std::string> moved = Lines(ReadFileBytes(out + "/moved.txt"));
    ASSERT_EQ(moved.size(), 25u);
    EXPECT_NE(moved[10].find('@'), std::string::npos) << "two rows up";
    EXPECT_EQ(moved[12].find('@'), std::string::npos);
    EXPECT_EQ(ReadFileBytes(drive + "/JEUX/touches.txt"), "haut haut droite ");
    std::vector<std::string> after = Lines(ReadFileBytes(out + "/after.txt"));
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0], "avant");
    EXPECT_EQ(after[1], "apres");
}

TEST(TerminalPrograms, CtrlCEndsTheForegroundProgram) {
    std::string drive = DriveRunning("sleep 100; echo pas interrompu");
    std::string out = MakeScratchDir("out");
    auto started = std::chrono::steady_clock::now();
    RunResult run = LaunchWith(
        drive, "wait 0.5\nkey <Ctrl+C>\nwait 5\ntext " + out + "/screen.txt\nkey x\nwait 0.5\n");
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(run.status, 0) << run.err;
    std::string screen = ReadFileBytes(out + "/screen.txt");
    EXPECT_NE(screen.find(returnLine), std::string::npos) << screen;
    EXPECT_EQ(screen.find("pas interrompu"), std::string::npos) << screen;
    EXPECT_LT(seconds, 60) << "a generous bound: sleep 100 was not left to run out";
}

// No shell takes a launched command stopped by Ctrl+Z in hand: it goes on
// and ends, where it would otherwise wait stopped until the window closed.
TEST(TerminalPrograms, CtrlZDoesNotLeaveACommandStopped) {
    std::string drive = DriveRunning("sleep 2; echo suite");
    std::string out = MakeScratchDir("out");
    RunResult run = LaunchWith(
        drive, "wait 0.5\nkey <Ctrl+Z>\nwait 15\ntext " + out + "/screen.txt\nkey x\nwait 0.5\n");
    EXPECT_EQ(run.status, 0) << run.err;
    std::string screen = ReadFileBytes(out + "/screen.txt");
    EXPECT_NE(screen.find("suite"), std::string::npos) << screen;
    EXPECT_NE(screen.find(returnLine), std::string::npos) << screen;
}

TEST(TerminalPrograms, AProgramKilledByASignalStillReturnsToTheMenu) {
    std::string drive = DriveRunning("echo avant; kill -SEGV $$");
    std::string out = MakeScratchDir("out");
    RunResult run = LaunchWith(
        drive, "wait 1\ntext " + out + "/screen.txt\nkey x\nwait 1\nshot " + out + "/back.png\n");
    EXPECT_EQ(run.status, 0) << run.err;
    std::string screen = ReadFileBytes(out + "/screen.txt");
    EXPECT_EQ(screen.substr(0, 6), "avant\n") << screen;
    EXPECT_NE(screen.find(returnLine), std::string::npos) << screen;
    PngImage back = ReadPng(out + "/back.png");
    ASSERT_EQ(back.height, 480) << "the main screen, in graphics mode";
    EXPECT_EQ(back.at(250, 200), 9) << "the item area is back";
}

// Each command leaves a sleep behind and ends; the launcher then quits. The
// sleep must still run, and not as a zombie.
TEST(TerminalPrograms, BackgroundProgramsOutliveTheCommandAndTheLauncher) {
    for (const char* start :
         {"sleep 30 &", "nohup sleep 30 >/dev/null 2>&1 &", "setsid sleep 30 &"}) {
        SCOPED_TRACE(start);
        std::string drive = DriveRunning(std::string(start) + " echo $! > fond.pid");
        RunResult run = LaunchWith(drive, "wait 1\nkey x\nwait 1\n");
        EXPECT_EQ(run.status, 0) << run.err;
        std::string pidText = ReadFileBytes(drive + "/JEUX/fond.pid");
        ASSERT_FALSE(pidText.empty());
        pid_t pid = std::stoi(pidText);
        usleep(200000);
        std::string stat = ReadFileBytes("/proc/" + std::to_string(pid) + "/stat");
        ASSERT_FALSE(stat.empty()) << "the background program was ended";
        char state = stat[stat.rfind(')') + 2];
        EXPECT_NE(state, 'Z');
        kill(pid, SIGKILL);
    }
}

}  // namespace

namespace {

// A command line of blanks is a command that does nothing: the return lines
// follow at once, where an interactive shell would wait for its exit.
TEST(TerminalPrograms, ALineOfBlanksRunsNothingAndReturns) {
    std::string drive = DriveRunning("   ");
    std::string out = MakeScratchDir("out");
    RunResult run = LaunchWith(drive, "wait 1\ntext " + out + "/screen.txt\nkey x\nwait 0.5\n");
    EXPECT_EQ(run.status, 0) << run.err;
    std::string screen = ReadFileBytes(out + "/screen.txt");
    EXPECT_NE(screen.find(returnLine), std::string::npos) << screen;
}

class ShellTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        for (const char* name : {"SHELL", "HOME", "ENV"}) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        setenv("SHELL", GetParam(), 1);
        setenv("HOME", MakeScratchDir("home").c_str(), 1);
        unsetenv("ENV");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// "Aller sous dos" is row 6 of the "Autres" menu; its notice is answered
// with Enter.
const std::string openShell =
    "wait 2\nmove 50 70\nwait 0.5\nmove 102 70\nwait 0.2\nmove 104 148\n"
    "wait 0.3\ndown\nup\nwait 0.5\nkey <Enter>\nwait 1\n";

// The shell ends with EXIT as with exit, and the main screen comes back.
TEST_P(ShellTest, ExitInCapitalsEndsTheShell) {
    std::string drive = MakeDesktopDrive("drive", {}, {});
    std::string out = MakeScratchDir("out");
    std::string script = openShell + "key echo dans le shell<Enter>\nwait 0.5\ntext " + out +
                         "/shell.txt\nkey EXIT<Enter>\nwait 3\nshot " + out + "/back.png\n";
    RunResult run = RunOrvane({"--drive", "C=" + drive}, script);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string shell = ReadFileBytes(out + "/shell.txt");
    EXPECT_NE(shell.find("\ndans le shell\n"), std::string::npos) << shell;
    PngImage back = ReadPng(out + "/back.png");
    EXPECT_EQ(back.height, 480) << "the shell went on after EXIT";
}

// Job control as in a terminal: Ctrl+Z stops the foreground job and gives
// the prompt back, where jobs lists it.
TEST_P(ShellTest, CtrlZStopsTheForegroundJob) {
    std::string drive = MakeDesktopDrive("drive", {}, {});
    std::string out = MakeScratchDir("out");
    std::string script =
        openShell +
        "key sleep 100<Enter>\nwait 0.5\nkey <Ctrl+Z>\nwait 0.5\n"
        "key jobs<Enter>\nwait 0.5\ntext " +
        out +
        "/jobs.txt\nkey kill -9 %1<Enter>\nwait 0.5\nkey jobs<Enter>\nwait 0.5\nkey exit<Enter>\n"
        "wait 3\nshot " +
        out + "/back.png\n";
    RunResult run = RunOrvane({"--drive", "C=" + drive}, script);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string jobs = ReadFileBytes(out + "/jobs.txt");
    EXPECT_NE(jobs.find("Stopped"), std::string::npos) << jobs;
    EXPECT_EQ(ReadPng(out + "/back.png").height, 480) << "the shell ended";
}

// The end of the script hangs the terminal up: a job the shell has in the
// foreground that ignores the hang-up is ended too, not left running.
TEST_P(ShellTest, AHangUpEndsAForegroundJobThatIgnoresIt) {
    std::string drive = MakeDesktopDrive("drive", {}, {});
    std::string out = MakeScratchDir("out");
    WriteFileBytes(out + "/job.sh", "echo $$ > " + out + "/job.pid; trap '' HUP; exec sleep 100\n");
    std::string script = openShell + "key sh " + out + "/job.sh<Enter>\nwait 4\n";
    RunResult run = RunOrvane({"--drive", "C=" + drive}, script);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string pidText = ReadFileBytes(out + "/job.pid");
    ASSERT_FALSE(pidText.empty()) << "the job did not start";
    pid_t pid = std::stoi(pidText);
    auto gone = [pid] {
        std::string stat = ReadFileBytes("/proc/" + std::to_string(pid) + "/stat");
        return stat.empty() || stat[stat.rfind(')') + 2] == 'Z';
    };
    // Generous: the launcher gives what is left two seconds before it ends it.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!gone() && std::chrono::steady_clock::now() < until) usleep(50000);
    EXPECT_TRUE(gone()) << "the job was left running";
    if (!gone()) kill(pid, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Shells, ShellTest, ::testing::Values("/bin/bash", "/bin/sh"),
                         [](const auto& info) { return std::string(info.param).substr(5); });

}  // namespace

namespace {

// SIGTERM to the launcher while a program runs hangs the program up and ends
// the launcher in order, as a closed window does. The program sends it itself:
// its parent is the session's keeper, whose parent is the launcher.
TEST(TerminalPrograms, SigtermHangsTheProgramUpAndEndsTheLauncherInOrder) {
    std::string drive =
        DriveRunning("echo $$ > prog.pid; kill -TERM $(ps -o ppid= -p $PPID); exec sleep 100");
    auto started = std::chrono::steady_clock::now();
    RunResult run = LaunchWith(drive, "wait 100\n");
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_LT(seconds, 30) << "a generous bound: the launcher waited for the program";
    std::string pid = ReadFileBytes(drive + "/JEUX/prog.pid");
    ASSERT_FALSE(pid.empty());
    EXPECT_NE(kill(std::stoi(pid), 0), 0) << "the program was left running";
}

}  // namespace
