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
        Resume resume = Resume::goOn;
        bool returned = Returns([&] { resume = QuitAfterConfirmation(); });
        EXPECT_TRUE(returned) << c.key;
        if (c.ends) {
            EXPECT_EQ(resume, Resume::quit) << c.key;
        } else {
            EXPECT_EQ(resume, Resume::goOn) << c.key;
            EXPECT_EQ(state.messageResult, -5) << c.key;
            EXPECT_TRUE(Screen() == before) << c.key << ": the main screen comes back unchanged";
            EXPECT_EQ(CurrentDirectory(), "C:\\ORVANE") << c.key;
        }
    }
}

// Options asks first: NON imports nothing and leaves the screen as it was.
TEST_F(CommandsTest, OptionsAnsweredNonChangesNothing) {
    Start();
    std::string initBefore = ReadFileBytes(HomeFile("init.cfg"));
    std::string recentBefore = ReadFileBytes(HomeFile("Recent.cfg"));
    int boxHeight = 0;
    host().Wait(0.2).Then([&](Machine&) { boxHeight = state.windowHeight; });
    host().Key("n");
    ScreenPixels before = Screen();
    state.menuCommand = 3.2f;
    Resume resume = Resume::itemList;
    ASSERT_TRUE(Returns([&] { resume = Dispatch(); }));
    EXPECT_EQ(resume, Resume::goOn);
    EXPECT_EQ(boxHeight, 90) << "the question was asked";
    EXPECT_EQ(state.menuCommand, 0.0f);
    EXPECT_TRUE(Screen() == before);
    EXPECT_EQ(ReadFileBytes(HomeFile("init.cfg")), initBefore);
    EXPECT_EQ(ReadFileBytes(HomeFile("Recent.cfg")), recentBefore);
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
    if (previous) {
        setenv("SHELL", saved.c_str(), 1);
    } else {
        unsetenv("SHELL");
    }

    ASSERT_TRUE(returned);
    EXPECT_EQ(resume, Resume::screenSetUp);
    EXPECT_EQ(state.messageResult, -2);
    // The message box shows the text in sentence case.
    EXPECT_EQ(boxWidth, MeasureLargeText("Tapez \"exit\" pour retourner sur orvane.") + 65);
    EXPECT_FALSE(Pc().vga.graphicsMode);
    EXPECT_EQ(StartedIn(), std::filesystem::canonical(drive + "/orvane").string());
}

// Through the whole program: "Quitter Vyr Orvane" is row 4 of the "Autres"
// menu, reached by way of the pixels where its button and the menu meet.
// NON leaves the screen as it was; OUI ends the program at once, so the
// shot scripted after it is never taken.
TEST(QuitProgramTest, QuittingFromTheMenuAsksFirst) {
    std::string drive = MakeSampleDrive("drive");
    auto chooseQuit = [](const std::string& answer) {
        std::string open = "move 50 70\nwait 0.5\nmove 102 70\nwait 0.2\n";
        std::string choose = "move 104 116\nwait 0.3\ndown\nup\nwait 0.5\n";
        return open + choose + "key " + answer + "\nwait 0.5\nmove 300 300\nwait 0.5\n";
    };
    std::string script = "wait 1\nmove 300 300\nwait 0.5\nshot " + drive + "/before.png\n" +
                         chooseQuit("n") + "shot " + drive + "/after-non.png\n" + chooseQuit("o") +
                         "shot " + drive + "/after-oui.png\n";
    RunResult run = RunOrvane({"--drive", "C=" + drive}, script);
    EXPECT_EQ(run.status, 0) << run.err;
    PngImage before = ReadPng(drive + "/before.png");
    PngImage afterNon = ReadPng(drive + "/after-non.png");
    EXPECT_TRUE(before.indices == afterNon.indices) << "NON leaves the main screen unchanged";
    EXPECT_FALSE(std::filesystem::exists(drive + "/after-oui.png")) << "OUI ends the program";
}

}  // namespace
