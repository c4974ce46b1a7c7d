// The passes of the main loop driven by pointer clicks: opening groups, the
// main-menu, up, back and forward buttons and their history, a group that
// cannot be opened, the reload after an item command, the date on the clock,
// the quit button and the depth of the stack over many launches.

#include "desktop/main_loop.h"

#include <gtest/gtest.h>

#include <set>

#include "desktop/find_mode.h"
#include "desktop/navigation.h"
#include "desktop_fixture.h"
#include "support/case_name.h"

namespace {

// main menu: JEUX (Action, Sport), OUTILS (Disque)
class NavigationTest : public DesktopTest {
protected:
    void SetUp() override {
        drive = MakeDesktopDrive("tree", {{"JEUX", "Les jeux", "1\\"}, {"OUTILS", "", "2\\"}}, {});
        WriteFixtureGroup(drive, "1\\", "JEUX", {{"ACTION", "", "1\\1\\"}, {"SPORT", "", "1\\2\\"}},
                          {});
        WriteFixtureGroup(drive, "1\\1\\", "ACTION", {}, {});
        WriteFixtureGroup(drive, "1\\2\\", "SPORT", {}, {});
        WriteFixtureGroup(drive, "2\\", "OUTILS", {{"DISQUE", "", "2\\1\\"}}, {});
        WriteFixtureGroup(drive, "2\\1\\", "DISQUE", {}, {});
        host.idleLimit = 0.5;
    }

    // The pointer is moved off the buttons after each press, so that no
    // tooltip holds the loop.
    void PressAll(std::initializer_list<Spot> spots) {
        for (Spot spot : spots) Press(spot).Move(restSpot.x, restSpot.y).Wait(0.2);
    }

    void Run() {
        Start();
        RunLoop();
    }

    static std::vector<std::string> HistoryPaths() {
        return {state.historyPath.begin(), state.historyPath.begin() + state.historyCount + 1};
    }
};

TEST_F(NavigationTest, OpeningGroupsBuildsThePathsAndTheHistory) {
    PressAll({ItemSpot(1), ItemSpot(1)});
    Run();
    EXPECT_EQ(state.groupPath, "1\\1\\");
    EXPECT_EQ(state.groupNamePath, "Jeux\\Action\\") << "names proper-cased";
    EXPECT_EQ(state.groupDepth, 2);
    EXPECT_EQ(HistoryPaths(), (std::vector<std::string>{"", "1\\", "1\\1\\"}));
    EXPECT_EQ(state.historyPos, 2);
    EXPECT_EQ(state.groupCount, 0) << "the level of Action is loaded";
}

TEST_F(NavigationTest, RightAfterStartUpMainMenuUpAndBackDoNothing) {
    PressAll({mainMenuSpot, upSpot, backSpot, forwardSpot});
    Run();
    EXPECT_EQ(state.groupPath, "");
    EXPECT_EQ(state.historyCount, 0);
    EXPECT_EQ(state.historyPos, 0);
    EXPECT_EQ(state.groupCount, 2);
}

TEST_F(NavigationTest, MainMenuThenBackShowsTheLastGroup) {
    PressAll({ItemSpot(1), ItemSpot(1), mainMenuSpot});
    host.Then([](Machine&) {
        EXPECT_EQ(state.groupPath, "");
        EXPECT_EQ(state.historyCount, 2) << "the main-menu button leaves the history alone";
    });
    PressAll({backSpot});
    Run();
    EXPECT_EQ(state.groupPath, "1\\");
    EXPECT_EQ(state.groupNamePath, "Jeux\\");
    EXPECT_EQ(state.historyPos, 1);
}

TEST_F(NavigationTest, BackThenForwardWalkTheHistory) {
    PressAll({ItemSpot(1), ItemSpot(1), backSpot});
    host.Then([](Machine&) {
        EXPECT_EQ(state.groupPath, "1\\");
        EXPECT_EQ(ForwardTooltip(state.historyName, state.historyCount, state.historyPos,
                                 state.groupNamePath),
                  "Jeux\\Action\\");
    });
    PressAll({forwardSpot});
    Run();
    EXPECT_EQ(state.groupPath, "1\\1\\");
    EXPECT_EQ(state.groupNamePath, "Jeux\\Action\\");
    EXPECT_EQ(state.historyPos, 2);
    EXPECT_EQ(state.historyCount, 2);
}

TEST_F(NavigationTest, EntriesAheadStayInTheHistory) {
    PressAll({ItemSpot(1), ItemSpot(1), backSpot, ItemSpot(2)});
    host.Then([](Machine&) {
        EXPECT_EQ(HistoryPaths(), (std::vector<std::string>{"", "1\\", "1\\1\\", "1\\2\\"}));
    });
    PressAll({backSpot});
    host.Then([](Machine&) { EXPECT_EQ(state.groupPath, "1\\1\\") << "Action lay ahead"; });
    PressAll({backSpot});
    Run();
    EXPECT_EQ(state.groupPath, "1\\");
}

TEST_F(NavigationTest, UpFollowsTheCurrentPath) {
    PressAll({ItemSpot(1), ItemSpot(1), mainMenuSpot, ItemSpot(2), ItemSpot(1), upSpot});
    Run();
    EXPECT_EQ(state.groupPath, "2\\");
    EXPECT_EQ(state.groupNamePath, "Outils\\");
    EXPECT_EQ(state.groupDepth, 1);
    ASSERT_EQ(state.historyCount, 5) << "up to a group adds an entry";
    EXPECT_EQ(state.historyName[5], "Outils\\");
    EXPECT_EQ(state.groupCount, 1);
}

TEST_F(NavigationTest, UpFromAFirstLevelGroupAddsNoEntry) {
    PressAll({ItemSpot(1), upSpot});
    Run();
    EXPECT_EQ(state.groupPath, "");
    EXPECT_EQ(state.groupNamePath, "");
    EXPECT_EQ(state.groupDepth, 0);
    EXPECT_EQ(state.historyCount, 1);
    EXPECT_EQ(state.groupCount, 2);
}

TEST_F(NavigationTest, AReloadFollowsAnItemCommand) {
    PressAll({ItemSpot(1)});
    host.Then([this](Machine&) {
        // as an edit would: the level's file changed, itemAction left above 0
        WriteFixtureGroup(drive, "1\\", "JEUX", {{"ACTION", "", "1\\1\\"}}, {{"Neuf", "true", ""}});
        state.itemAction = 1;
    });
    Run();
    EXPECT_EQ(state.itemAction, 0);
    EXPECT_EQ(state.groupCount, 1);
    EXPECT_EQ(state.programCount, 1);
    EXPECT_EQ(state.programs[1].name, "Neuf");
}

TEST_F(NavigationTest, TheQuitButtonEndsAtOnce) {
    PressAll({ItemSpot(1), quitSpot});
    Run();
    // The loop hands the orderly end to startup (text mode, C:\ current).
    EXPECT_TRUE(loopQuit);
    EXPECT_EQ(exitStatus, -1);
}

// A one-line tooltip is 6 pixels a character and 5 more wide: its saved
// background tells how long a text the button was given, 0 for none.
TEST_F(NavigationTest, TheSmallButtonsTipTheirCommandsAndTheHistory) {
    std::vector<int> tips;
    auto rest = [&](Spot spot) {
        host.Move(spot.x, spot.y).Wait(0.8).Then([&](Machine&) {
            const ScreenSaveBuffer& saved = state.tooltipSave;
            tips.push_back(saved.empty() ? 0 : (saved[0] - 5) / 6);
        });
        host.Move(restSpot.x, restSpot.y).Wait(0.3);
    };
    constexpr Spot managerSpot{85, 177}, newGroupSpot{19, 177}, newProgramSpot{41, 177};
    for (Spot spot : {backSpot, forwardSpot, mainMenuSpot, quitSpot, upSpot, managerSpot,
                      newGroupSpot, newProgramSpot}) {
        rest(spot);
    }
    PressAll({ItemSpot(1)});
    rest(backSpot);
    rest(forwardSpot);
    PressAll({ItemSpot(1), backSpot});
    rest(forwardSpot);
    rest(backSpot);
    Run();
    const std::vector<int> lengths = {0,
                                      0,
                                      27 /* Retourner au menu principal */,
                                      7 /* Quitter */,
                                      18 /* Monter d'un groupe */,
                                      12 /* Gestionnaire */,
                                      14 /* Nouveau groupe */,
                                      17 /* Nouveau programme */,
                                      14 /* back to Menu principal */,
                                      0 /* nothing ahead */,
                                      12 /* forward to Jeux\Action\ */,
                                      14 /* back to Menu principal */};
    EXPECT_EQ(tips, lengths);
}

TEST_F(NavigationTest, RestingOnTheClockShowsTheDate) {
    host.Move(600, 466).Wait(0.4).Then(
        [](Machine&) { EXPECT_TRUE(state.tooltipSave.empty()) << "not before 0.6 s"; });
    host.Wait(0.4).Then([](Machine&) { EXPECT_FALSE(state.tooltipSave.empty()); });
    host.Move(300, 300).Wait(0.2).Then(
        [](Machine&) { EXPECT_TRUE(state.tooltipSave.empty()) << "gone when the pointer leaves"; });
    Run();
}

struct BrokenGroup {
    const char* what;
    std::string dir;
    const char* file;       // dirinfo.cfg contents, nullptr for none
    size_t blankBytes = 0;  // else a dirinfo.cfg of that many blanks
};

class UnopenableGroupTest : public NavigationTest,
                            public ::testing::WithParamInterface<BrokenGroup> {
protected:
    void MakeBrokenDrive() {
        const BrokenGroup& broken = GetParam();
        drive = MakeDesktopDrive("broken", {{"JEUX", "", "1\\"}, {"CASSE", "", broken.dir}}, {});
        WriteFixtureGroup(drive, "1\\", "JEUX", {{"CASSE", "", broken.dir}}, {});
        std::string dir = HomeHostPath(drive, "3\\");
        std::filesystem::create_directories(dir);
        if (broken.file) WriteFileBytes(dir + "dirinfo.cfg", broken.file);
        if (broken.blankBytes > 0) {
            WriteFileBytes(dir + "dirinfo.cfg", std::string(broken.blankBytes, ' '));
        }
    }
};

// The menu stays where it was, and an "Erreur" box says so.
TEST_P(UnopenableGroupTest, LeavesTheLevelAsItWas) {
    const BrokenGroup& broken = GetParam();
    MakeBrokenDrive();

    PressAll({ItemSpot(1)});
    Press(ItemSpot(1)).Wait(0.3);
    int boxWidth = 0;
    host.Then([&](Machine&) { boxWidth = state.windowWidth; });
    host.Then([&](Machine&) { printf("T\n"); });
    host.Key("<Enter>").Move(restSpot.x, restSpot.y).Wait(0.2);
    Run();
    // The box names the cause after "Impossible d'ouvrir le groupe Casse".
    EXPECT_GT(boxWidth, MeasureLargeText("Impossible d'ouvrir le groupe Casse") + 65)
        << broken.what;
    EXPECT_EQ(state.groupPath, "1\\") << broken.what;
    EXPECT_EQ(state.groupNamePath, "Jeux\\");
    EXPECT_EQ(state.groupDepth, 1);
    EXPECT_EQ(state.historyCount, 1);
    EXPECT_EQ(state.groupCount, 1);
    EXPECT_EQ(state.groups[1].name, "CASSE");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnopenableGroupTest,
    ::testing::Values(BrokenGroup{"no dirinfo.cfg", "3\\", nullptr},
                      BrokenGroup{"a damaged dirinfo.cfg", "3\\", "CASSE\r\n3\\\r\nbeaucoup\r\n"},
                      BrokenGroup{"a dir outside the home", "..\\..\\", nullptr},
                      BrokenGroup{"a dirinfo.cfg of 600 KB", "3\\", nullptr, 600 << 10}),
    [](const auto& info) { return CaseName(info.param.what, info.index); });

// A level that breaks while the find lists one of its entries: the box
// gives the cause, and the menu stays at home.
TEST_F(NavigationTest, AFoundEntryWhoseLevelBrokeMeanwhileSaysWhy) {
    host.Move(restSpot.x, restSpot.y).Wait(0.2).Key("ctio").Wait(0.3);
    host.Then([&](Machine&) {
        WriteFileBytes(HomeHostPath(drive, "1\\") + "dirinfo.cfg", "JEUX\r\n1\\\r\nbeaucoup\r\n");
    });
    host.Key("<Enter>").Wait(0.3);
    int boxWidth = 0;
    host.Then([&](Machine&) { boxWidth = state.windowWidth; });
    host.Key("<Enter>").Wait(0.2);
    Start(true);
    InstallHooks();
    try {
        RunFind("a");
    } catch (const ScriptExhausted&) {
    }
    int bare = MeasureLargeText("Impossible d'ouvrir le groupe ACTION");
    EXPECT_GT(boxWidth, bare + 65) << "the cause follows the name";
    EXPECT_EQ(state.groupPath, "");
}

// Every return from a program goes through the same screen set-up, entered
// again from the same frame: the stack does not grow launch after launch.
TEST(MainLoopStack, StaysFlatOverThousandsOfLaunches) {
    std::string drive = MakeDesktopDrive("launches", {}, {{"Rien", "true", ""}});
    ScriptedHost host;
    host.Wait(0.2);
    constexpr int launches = 2000;
    for (int i = 0; i < launches; ++i) host.Click(ItemSpot(1).x, ItemSpot(1).y).Key("x");
    host.idleLimit = 0.2;
    StartOnHost(host, drive);
    ASSERT_TRUE(ChangeDirectory("C:\\orvane"));
    ASSERT_TRUE(LoadLevel());

    static std::set<const void*> frames;
    static int setUps;
    frames.clear();
    setUps = 0;
    screenSetUpObserver = [] {
        ++setUps;
        frames.insert(__builtin_frame_address(0));
    };
    InstallHooks();
    try {
        RunMainLoop();
    } catch (const ScriptExhausted&) {
    }
    screenSetUpObserver = nullptr;
    EXPECT_EQ(setUps, launches + 1);
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_EQ(state.recentCount, 1);
}

}  // namespace
