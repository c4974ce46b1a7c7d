#include "desktop/run_dialog.h"

#include <filesystem>

#include "command_fixture.h"

namespace {

TEST(StartDirOfLocationTest, IsTheTextBeforeTheLastBackslash) {
    struct Case {
        const char* location;
        const char* startDir;
    };
    for (Case c :
         {Case{"C:\\JEUX\\CASSE.EXE", "C:\\JEUX"}, Case{"CASSE.EXE", ""}, Case{"", ""},
          Case{"C:\\CASSE.EXE", "C:\\"}, Case{"\\CASSE.EXE", "\\"},
          Case{"JEUX\\CASSE.EXE /niveau 3", "JEUX"},
          Case{"C:\\JEUX\\CASSE.EXE C:\\SAUVE\\PARTIE.DAT", "C:\\JEUX\\CASSE.EXE C:\\SAUVE"}}) {
        EXPECT_EQ(StartDirOfLocation(c.location), c.startDir) << c.location;
    }
}

class RunDialogTest : public CommandTest {
protected:
    // Types the answer, then a key once the program has run.
    Resume Answer(const std::string& keys) {
        host().Wait(0.2).Key(keys).Wait(0.5).Key("x");
        Resume resume = Resume::goOn;
        EXPECT_TRUE(Returns([&] { resume = RunDialog(); })) << keys;
        return resume;
    }
};

// Each program writes where it was started; the recent list stays as it was.
TEST_F(RunDialogTest, LaunchesTheTypedLocationInItsStartDirectory) {
    struct Case {
        const char* typed;
        const char* program;  // under the drive's directory
        const char* launchDir;
        const char* ranIn;
    };
    for (Case c : {Case{"C:\\JEUX\\CASSE.EXE", "JEUX/CASSE.EXE", "C:\\JEUX", "JEUX"},
                   Case{"sh casse.sh", "orvane/casse.sh", "", "orvane"},
                   Case{"C:\\CASSE.EXE", "CASSE.EXE", "C:\\", "."}}) {
        Start();
        WriteProgram(drive + "/" + c.program);
        std::string recentBefore = ReadFileBytes(HomeFile("Recent.cfg"));
        int recentCount = state.recentCount;
        EXPECT_EQ(Answer(std::string(c.typed) + "<Enter>"), Resume::screenSetUp) << c.typed;
        EXPECT_EQ(state.launchCommand, c.typed);
        EXPECT_EQ(state.launchDir, c.launchDir);
        EXPECT_EQ(StartedIn(), std::filesystem::canonical(drive + "/" + c.ranIn).string())
            << c.typed;
        EXPECT_EQ(state.recentCount, recentCount);
        EXPECT_EQ(ReadFileBytes(HomeFile("Recent.cfg")), recentBefore);
        EXPECT_EQ(state.menuCommand, 0.0f);
    }
}

TEST_F(RunDialogTest, AnEmptyAnswerRedrawsAndLaunchesNothing) {
    for (const char* keys : {"<Enter>", "<Esc>", "abc<Esc>", "ab<Backspace><Backspace><Enter>"}) {
        Start();
        state.launchCommand = "avant";
        ScreenPixels before = Screen();
        host().Wait(0.2).Key(keys);
        Resume resume = Resume::goOn;
        ASSERT_TRUE(Returns([&] { resume = RunDialog(); })) << keys;
        EXPECT_EQ(resume, Resume::itemList) << keys;
        EXPECT_EQ(state.launchCommand, "avant") << keys;
        EXPECT_EQ(state.screenDrawn, 0) << keys;
        EXPECT_TRUE(Pc().vga.graphicsMode) << keys;
        // The item area is redrawn in its colour 9 over the patterned screen.
        EXPECT_GT(CountColour(9, 110, 30, 360, 440), 240 * 400) << keys;
        EXPECT_TRUE(Screen() != before) << keys;
    }
}

// The field starts with the location picked last; Enter alone launches it.
TEST_F(RunDialogTest, OffersTheLocationPickedLast) {
    WriteProgram(drive + "/JEUX/CASSE.EXE");
    state.runLocation = "C:\\JEUX\\CASSE.EXE";
    bool shown = false;
    host().Wait(0.2).Then([&](Machine&) {
        ScreenPixels field = Area(184, 143, 184 + 8 * 17, 158);
        DrawRomText(184, 143, "C:\\JEUX\\CASSE.EXE", 0);
        shown = Area(184, 143, 184 + 8 * 17, 158) == field;
    });
    EXPECT_EQ(Answer("<Enter>"), Resume::screenSetUp);
    EXPECT_TRUE(shown) << "the field shows the location";
    EXPECT_EQ(state.launchCommand, "C:\\JEUX\\CASSE.EXE");
    EXPECT_EQ(StartedIn(), std::filesystem::canonical(drive + "/JEUX").string());
    EXPECT_EQ(state.runLocation, "C:\\JEUX\\CASSE.EXE");
}

// F1 drops what was typed and opens the browser on C:\ (centred, 280 x 234,
// bottom row 337): row 2 of its list is the program below the home
// directory, and its Ok button lies 120 in from the right, 193 up. The path
// picked comes back in the field, and in the field of the next Run dialog.
TEST_F(RunDialogTest, F1PicksALocationThatIsShownAndOfferedAgain) {
    WriteProgram(drive + "/CASSE.EXE");
    bool shownAfterPick = false, shownNextTime = false;
    auto noteField = [](bool& shown) {
        return [&shown](Machine&) {
            ScreenPixels field = Area(184, 143, 184 + 8 * 12, 158);
            DrawRomText(184, 143, "C:\\CASSE.EXE", 0);
            shown = Area(184, 143, 184 + 8 * 12, 158) == field &&
                    CountColour(0, 184, 143, 184 + 8 * 12, 158) > 40;
        };
    };
    host().Wait(0.2).Key("abc<F1>").Wait(0.3);
    host().Click(250, 180).Wait(0.3).Move(355, 136).Wait(0.2).Down().Up().Wait(0.3);
    host().Then(noteField(shownAfterPick)).Key("<Enter>").Wait(0.5).Key("x");
    host().Wait(0.3).Then(noteField(shownNextTime)).Key("<Enter>").Wait(0.5).Key("x");

    Resume first = Resume::goOn, second = Resume::goOn;
    ASSERT_TRUE(Returns([&] { first = RunDialog(); }));
    EXPECT_EQ(first, Resume::screenSetUp);
    EXPECT_TRUE(shownAfterPick);
    EXPECT_EQ(state.runLocation, "C:\\CASSE.EXE");
    EXPECT_EQ(StartedIn(), std::filesystem::canonical(drive).string());

    std::filesystem::remove(drive + "/started.txt");
    SetGraphicsMode();
    ASSERT_TRUE(Returns([&] { second = RunDialog(); }));
    EXPECT_EQ(second, Resume::screenSetUp);
    EXPECT_TRUE(shownNextTime);
    EXPECT_EQ(state.launchCommand, "C:\\CASSE.EXE");
    EXPECT_EQ(StartedIn(), std::filesystem::canonical(drive).string());
}

}  // namespace
