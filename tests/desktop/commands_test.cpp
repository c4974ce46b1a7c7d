#include "desktop/commands.h"

#include <cstdlib>
#include <filesystem>

#include "command_fixture.h"
#include "desktop/panel_menus.h"

namespace {

class CommandsTest : public CommandTest {};

TEST_F(CommandsTest, QuitAsksAndEndsOnlyOnOui) {
    struct Case {
        const char* key;
        bool ends;
    };
    for (Case c : {Case{"n", false}, Case{"N", false}, Case{"o", true}, Case{"O", true}}) {
        Start();
        host().Key(c.key);
        ScreenPixels before = Screen();
        int status = -1;
        bool returned = false;
        try {
            returned = Returns(QuitAfterConfirmation);
        } catch (const ProgramEnded& ended) {
            status = ended.status;
        }
        if (c.ends) {
            EXPECT_EQ(status, 0) << c.key;
            EXPECT_FALSE(Pc().vga.graphicsMode) << c.key;
            EXPECT_EQ(CurrentDirectory(), "C:\\") << c.key;
        } else {
            EXPECT_TRUE(returned) << c.key;
            EXPECT_EQ(state.messageResult, -5) << c.key;
            EXPECT_TRUE(Screen() == before) << c.key << ": the main screen comes back unchanged";
            EXPECT_EQ(CurrentDirectory(), "C:\\ORVANE") << c.key;
        }
    }
}

// The box is found by its size: one line of the message, 65 pixels more.
TEST_F(CommandsTest, AideApparenceAndOptionsOnlySayNotAvailable) {
    for (float command : {2.5f, 3.1f, 3.2f}) {
        Start();
        std::string initBefore = ReadFileBytes(HomeFile("init.cfg"));
        std::string recentBefore = ReadFileBytes(HomeFile("Recent.cfg"));
        int favouritesBefore = state.favouriteCount;
        int appearanceBefore = state.appearance;
        int boxWidth = 0, boxHeight = 0;
        host().Wait(0.2).Then([&](Machine&) {
            boxWidth = state.windowWidth;
            boxHeight = state.windowHeight;
        });
        host().Key("o");
        ScreenPixels before = Screen();
        state.menuCommand = command;
        Resume resume = Resume::itemList;
        ASSERT_TRUE(Returns([&] { resume = Dispatch(); })) << command;
        EXPECT_EQ(resume, Resume::goOn) << command;
        EXPECT_EQ(boxWidth, MeasureLargeText("Pas encore disponible") + 65) << command;
        EXPECT_EQ(boxHeight, 90) << command;
        EXPECT_EQ(state.menuCommand, 0.0f) << command;
        EXPECT_TRUE(Screen() == before) << command;
        EXPECT_EQ(ReadFileBytes(HomeFile("init.cfg")), initBefore) << command;
        EXPECT_EQ(ReadFileBytes(HomeFile("Recent.cfg")), recentBefore) << command;
        EXPECT_EQ(state.favouriteCount, favouritesBefore) << command;
        EXPECT_EQ(state.appearance, appearanceBefore) << command;
    }
}

// The interactive shell is whatever SHELL names: here a program that notes
// the directory it runs in and ends at once.
TEST_F(CommandsTest, DosShellSaysHowToReturnThenRunsTheShellOnTheTextScreen) {
    std::string shell = drive + "/shell.sh";
    WriteProgram(shell);
    const char* previous = std::getenv("SHELL");
    std::string saved = previous ? previous : "";
    setenv("SHELL", shell.c_str(), 1);

    int boxWidth = 0;
    host().Wait(0.2).Then([&](Machine&) { boxWidth = state.windowWidth; });
    host().Key("<Enter>");
    Resume resume = Resume::goOn;
    bool returned = Returns([&] { resume = OpenDosShell(); });
    if (previous) setenv("SHELL", saved.c_str(), 1); else unsetenv("SHELL");

    ASSERT_TRUE(returned);
    EXPECT_EQ(resume, Resume::screenSetUp);
    EXPECT_EQ(state.messageResult, -2);
    // The message box shows the text in sentence case.
    EXPECT_EQ(boxWidth, MeasureLargeText("Tapez \"exit\" pour retourner sur orvane.") + 65);
    EXPECT_FALSE(Pc().vga.graphicsMode);
    EXPECT_EQ(StartedIn(), std::filesystem::canonical(drive + "/orvane").string());
}

}  // namespace
