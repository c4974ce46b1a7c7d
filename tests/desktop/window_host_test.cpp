// The whole program in its SDL2 window on a virtual X display, driven by
// real X input: a click on a program entry runs it, a key brings the main
// screen back, the quit button ends the program with status 0.

#include <filesystem>

#include "desktop_fixture.h"
#include "x_display_fixture.h"

namespace fs = std::filesystem;

namespace {

class WindowHostTest : public XDisplayTest {
protected:
    // Rest first, so that the button sees the pointer before the press.
    void ClickAt(const std::string& window, Spot spot) {
        XDo("mousemove --window " + window + " " + std::to_string(spot.x) + " " +
            std::to_string(spot.y));
        Pause(0.8);
        XDo("mousedown 1");
        Pause(0.3);
        XDo("mouseup 1");
    }
};

TEST_F(WindowHostTest, RealClicksAndKeysLaunchAndQuit) {
    std::string drive = MakeDesktopDrive("drive", {}, {{"Fichier", "touch fait.txt", "C:\\JEUX"}});
    fs::create_directories(drive + "/JEUX");
    StartProgram(drive);

    std::string window = FindWindow();
    ASSERT_FALSE(window.empty()) << "no window named Vyr Orvane; " << ProgramLog();
    Pause(1.0);  // the start-up reads its files before the main screen is up

    ClickAt(window, ItemSpot(1));
    EXPECT_TRUE(WaitFor([&] { return fs::exists(drive + "/JEUX/fait.txt"); }, 15))
        << "the entry did not run";

    XDo("windowfocus --sync " + window);
    XDo("key x");
    Pause(1.0);
    ClickAt(window, quitSpot);

    EXPECT_EQ(WaitForExit(15), 0) << "the quit button did not end the program; " << ProgramLog();
    EXPECT_TRUE(fs::exists(drive + "/orvane/Recent.cfg"));
    EXPECT_EQ(ReadFileBytes(drive + "/orvane/Recent.cfg"),
              "1\r\nFichier\r\ntouch fait.txt\r\nC:\\JEUX\r\n");
}

}  // namespace
