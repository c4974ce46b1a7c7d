// A program running on the terminal in the real window: closing the window
// hangs it up and ends the launcher in order, also when the program ignores
// the hang-up (it is then ended two seconds later).

#include <signal.h>

#include <filesystem>

#include "desktop_fixture.h"
#include "x_display_fixture.h"

namespace fs = std::filesystem;

namespace {

class WindowTerminalTest : public XDisplayTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowTerminalTest, ClosingTheWindowEndsTheProgramAndTheLauncher) {
    std::string command = std::string("echo $$ > prog.pid; ") + GetParam();
    std::string drive = MakeDesktopDrive("drive", {}, {{"Attente", command, "C:\\JEUX"}});
    fs::create_directories(drive + "/JEUX");
    StartProgram(drive);
    std::string window = FindWindow();
    ASSERT_FALSE(window.empty()) << "no window named Vyr Orvane; " << ProgramLog();
    Pause(1.0);
    Spot item = ItemSpot(1);
    XDo("mousemove --window " + window + " " + std::to_string(item.x) + " " +
        std::to_string(item.y));
    Pause(0.8);
    XDo("click 1");
    ASSERT_TRUE(WaitFor([&] { return fs::exists(drive + "/JEUX/prog.pid"); }, 15))
        << "the entry did not run; " << ProgramLog();
    Pause(0.5);

    std::string line = "DISPLAY=" + display + " '" + CLOSE_WINDOW + "' " + window;
    ASSERT_EQ(std::system(line.c_str()), 0);
    // Generous: the launcher itself gives the program two seconds at most.
    EXPECT_EQ(WaitForExit(20), 0) << ProgramLog();
    std::string pid = ReadFileBytes(drive + "/JEUX/prog.pid");
    ASSERT_FALSE(pid.empty());
    EXPECT_NE(kill(std::stoi(pid), 0), 0) << "the program was left running";
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowTerminalTest,
                         ::testing::Values("exec sleep 100", "trap '' HUP; exec sleep 100"),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "Hangs" : "IgnoresHangUp");
                         });

}  // namespace
