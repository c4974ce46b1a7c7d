#include "desktop/run_dialog.h"

#include <filesystem>

#include "command_fixture.h"

namespace {

TEST(StartDirOfLocationTest, IsTheTextBeforeTheLastBackslash) {
    struct Case {
        const char* location;
        const char* startDir;
    };
    for (Case c : {Case{"C:\\JEUX\\CASSE.EXE", "C:\\JEUX"}, Case{"CASSE.EXE", ""}, Case{"", ""},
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
        EXPECT_EQ(StartedIn(), std::filesystem::canonical(drive + "/" + c.ranIn).string()) << c.typed;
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

}  // namespace
