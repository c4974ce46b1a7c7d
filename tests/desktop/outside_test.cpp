// The program in its SDL2 window on a virtual X display, clicked by a tool
// that sends the press and the release at the same instant: such a click
// must count as one, since the program only reads the buttons' state.

#include <filesystem>

#include "desktop_fixture.h"
#include "x_display_fixture.h"

namespace fs = std::filesystem;

namespace {

class InstantClicks : public XDisplayTest {
protected:
    // The pointer rests a moment, less than a tooltip's pause, then the
    // press and release go out together.
    void InstantClick(const std::string& window, Spot spot) {
        XDo("mousemove --window " + window + " " + std::to_string(spot.x) + " " +
            std::to_string(spot.y));
        Pause(0.3);
        XDo("click 1");
    }
};

TEST_F(InstantClicks, LaunchAnEntryAndQuit) {
    std::string drive = MakeDesktopDrive("drive", {}, {{"Marque", "touch marque.txt", ""}});
    StartProgram(drive);
    std::string window = FindWindow();
    ASSERT_FALSE(window.empty()) << ProgramLog();
    Pause(1.0);

    InstantClick(window, ItemSpot(1));
    EXPECT_TRUE(WaitFor([&] { return fs::exists(drive + "/orvane/marque.txt"); }, 15))
        << "the click on the entry was lost";
    Pause(0.5);
    InstantClick(window, {300, 300});  // back to the main screen
    Pause(1.0);

    InstantClick(window, quitSpot);
    EXPECT_EQ(WaitForExit(15), 0) << "the click on the quit button was lost; " << ProgramLog();
}

}  // namespace
