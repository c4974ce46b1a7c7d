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

// Home, an accented letter, a character code page 437 lacks, F11 and Ctrl+C
// typed in the window reach a launched program through the BIOS keyboard:
// while a program runs, F11 is the program's, not the window's full-screen
// key.
TEST_F(WindowHostTest, KeysOfThePcKeyboardReachTheProgram) {
    std::string drive = MakeDesktopDrive("drive", {}, {{"Clavier", "sh keys.sh", "C:\\JEUX"}});
    fs::create_directories(drive + "/JEUX");
    WriteFileBytes(drive + "/JEUX/keys.sh",
                   "trap 'echo stopped > int.txt; exit 0' INT\n"
                   "IFS= read -r line\n"
                   "printf %s \"$line\" | od -An -tx1 | tr -d ' \\n' > keys.txt\n"
                   "sleep 100\n");
    StartProgram(drive);
    std::string window = FindWindow();
    ASSERT_FALSE(window.empty()) << "no window named Vyr Orvane; " << ProgramLog();
    Pause(1.0);

    ClickAt(window, ItemSpot(1));
    Pause(1.0);
    XDo("windowfocus --sync " + window);
    XDo("type --delay 100 \"é€\"");
    XDo("key Home");
    XDo("key F11");
    XDo("type x");
    XDo("key Return");
    ASSERT_TRUE(WaitFor([&] { return fs::exists(drive + "/JEUX/keys.txt"); }, 15))
        << "the program got no line; " << ProgramLog();
    Pause(0.5);
    std::string typed = ReadFileBytes(drive + "/JEUX/keys.txt");
    // é in UTF-8, then Home and F11 as a terminal sends them, then x
    EXPECT_TRUE(typed == "c3a91b5b481b5b32337e78" || typed == "c3a91b4f481b5b32337e78" ||
                typed == "c3a91b5b317e1b5b32337e78")
        << typed;

    XDo("key ctrl+c");
    EXPECT_TRUE(WaitFor([&] { return fs::exists(drive + "/JEUX/int.txt"); }, 10))
        << "Ctrl+C did not interrupt the program";
}

}  // namespace
