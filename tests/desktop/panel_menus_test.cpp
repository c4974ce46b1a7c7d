#include "desktop/panel_menus.h"

#include <cmath>

#include "command_fixture.h"
#include "widgets/frame.h"

namespace {

// Where each panel menu opens (x 99 for all) and a point on its panel button.
struct PanelMenu {
    int code;
    int menuY;
    int buttonY;
};
constexpr PanelMenu newItemMenu{1, 32, 45};
constexpr PanelMenu othersMenu{3, 57, 70};
constexpr PanelMenu configurationMenu{113, 82, 95};
constexpr PanelMenu recentMenu{111, 107, 120};
constexpr PanelMenu favouriteMenu{112, 132, 145};

class PanelMenusTest : public CommandTest {
protected:
    // Rows are 16 high and hang below the menu's point; x 104 lies in every row.
    static int RowY(const PanelMenu& menu, int row) { return menu.menuY + 16 * row - 5; }

    // Rests on the panel button, then goes over to where the button and the
    // menu meet (x 99 to 105): a pointer that jumps from the button straight
    // into the menu may be read on neither and close it.
    void Open(const PanelMenu& menu) {
        state.menuCode = menu.code;
        Pc().mouse.x = 50;
        Pc().mouse.y = menu.buttonY;
        host().Wait(0.1).Move(102, menu.buttonY).Wait(0.1);
    }
    void ChooseRow(const PanelMenu& menu, int row) {
        host().Move(104, RowY(menu, row)).Wait(0.1).Down().Up();
    }

    static void FillList(std::vector<ProgramEntry>& list, int& count, int entries,
                         const std::string& prefix) {
        list.assign(1, ProgramEntry{});
        for (int i = 1; i <= entries; ++i) {
            list.push_back({prefix + " " + std::to_string(i), "true " + std::to_string(i),
                            i % 2 ? "C:\\orvane" : ""});
        }
        count = entries;
    }
};

TEST_F(PanelMenusTest, ACommandChoiceIsStoredAsMenuAndRow) {
    struct Case {
        PanelMenu menu;
        int row;
        float command;
        const char* label;
    };
    for (Case c : {Case{newItemMenu, 1, 1.1f, "Groupe"}, Case{newItemMenu, 2, 1.2f, "Programme"},
                   Case{othersMenu, 1, 2.1f, "Gestionaire du menu"},
                   Case{othersMenu, 2, 2.2f, "A propos..."},
                   Case{othersMenu, 3, 2.3f, "Lancer un programme"},
                   Case{othersMenu, 4, 2.4f, "Quitter Vyr Orvane"},
                   Case{othersMenu, 6, 2.6f, "Aller sous dos"},
                   Case{configurationMenu, 1, 3.1f, "Apparence"},
                   Case{configurationMenu, 2, 3.2f, "Options"}}) {
        Start();
        ScreenPixels before = Screen();
        Open(c.menu);
        ChooseRow(c.menu, c.row);
        ASSERT_TRUE(Returns(OpenPanelMenu)) << c.label;
        EXPECT_EQ(state.menuCommand, c.command) << c.label;
        EXPECT_EQ(state.menuLabels[c.row], c.label);
        EXPECT_EQ(state.screenDrawn, 1) << c.label;
        EXPECT_TRUE(Screen() == before) << c.label << ": the screen behind the menu comes back";
    }
}

// Leaving stores row 0, a left click outside the menu -1 and a right click
// -2; none of them names a command, and the dispatch only clears it. While
// the menu is open the pointer can be outside it only on its panel button.
TEST_F(PanelMenusTest, LeavingOrClickingOutsideRunsNothing) {
    struct Case {
        PanelMenu menu;
        int press;  // 0 none, 1 left, 2 right
        float stored;
    };
    for (Case c : {Case{othersMenu, 0, 2.0f}, Case{othersMenu, 1, 1.9f}, Case{newItemMenu, 2, 0.8f},
                   Case{configurationMenu, 0, 3.0f}, Case{configurationMenu, 1, 2.9f}}) {
        Start();
        ScreenPixels before = Screen();
        Open(c.menu);
        host().Move(104, RowY(c.menu, 1)).Wait(0.1);
        if (c.press == 0) {
            host().Move(300, 300);
        } else {
            host().Move(50, c.menu.buttonY).Wait(0.1).Down(c.press == 2).Up(c.press == 2);
        }
        ASSERT_TRUE(Returns(OpenPanelMenu)) << c.stored;
        EXPECT_EQ(state.menuCommand, c.stored);
        Resume resume = Resume::itemList;
        ASSERT_TRUE(Returns([&] { resume = Dispatch(); })) << c.stored << " ran a command";
        EXPECT_EQ(resume, Resume::goOn);
        EXPECT_EQ(state.menuCommand, 0.0f);
        EXPECT_TRUE(Screen() == before) << c.stored;
    }
}

// Each command is told by the window it opens: the About box and the Run
// dialog by their places, the question and the shell's notice by the width
// of their one line. The script runs out with the window open.
TEST_F(PanelMenusTest, TheDispatchRunsTheCommandOfEachValue) {
    struct Case {
        float command;
        int x, y, width, height;
    };
    int questionWidth = MeasureLargeText("Voulez-vous vraiment quitter?") + 65;
    int noticeWidth = MeasureLargeText("Tapez \"exit\" pour retourner sur orvane.") + 65;
    // Message boxes are centred on row 220: 90 high, their bottom is row 265.
    for (Case c : {Case{2.2f, 170, 310, 300, 180}, Case{2.3f, 170, 195, 300, 90},
                   Case{2.4f, nearest(320 - questionWidth / 2.0), 265, questionWidth, 90},
                   Case{2.6f, nearest(320 - noticeWidth / 2.0), 265, noticeWidth, 90}}) {
        Start();
        int x = 0, y = 0, width = 0, height = 0;
        host().Wait(0.3).Then([&](Machine&) {
            x = state.windowX;
            y = state.windowY;
            width = state.windowWidth;
            height = state.windowHeight;
        });
        state.menuCommand = c.command;
        EXPECT_FALSE(Returns([] { Dispatch(); })) << c.command;
        EXPECT_EQ(state.menuCommand, 0.0f) << c.command;
        EXPECT_EQ(x, c.x) << c.command;
        EXPECT_EQ(y, c.y) << c.command;
        EXPECT_EQ(width, c.width) << c.command;
        EXPECT_EQ(height, c.height) << c.command;
    }
}

// The new-item dialogs and the manager, told by where their blue title bars
// stand (the title's letters and the patterned screen keep any row from
// being all blue or none): centred 300 wide, 135 high from row 173 and 200 high from row 140;
// the manager, 380 x 310 centred on row 220, from row 65.
TEST_F(PanelMenusTest, TheDispatchOpensTheMenuDialogOfEachValue) {
    struct Case {
        float command;
        int titleRow;
    };
    const Case cases[] = {{1.1f, 173 + 8}, {1.2f, 140 + 8}, {2.1f, 65 + 8}};
    for (Case c : cases) {
        Start();
        std::vector<int> blueRows;
        host().Wait(0.3).Then([&](Machine&) {
            for (Case row : cases)
                blueRows.push_back(CountColour(1, 180, row.titleRow, 460, row.titleRow));
        });
        state.menuCommand = c.command;
        EXPECT_FALSE(Returns([] { Dispatch(); })) << c.command;
        EXPECT_EQ(state.menuCommand, 0.0f) << c.command;
        ASSERT_EQ(blueRows.size(), 3u) << c.command;
        for (size_t i = 0; i < 3; ++i) {
            if (cases[i].command == c.command) {
                EXPECT_GT(blueRows[i], 150) << c.command << ": its title bar";
            } else {
                EXPECT_LT(blueRows[i], 150) << c.command << ": not the bar of " << cases[i].command;
            }
        }
    }
}

// Only the exact single-precision values name commands; choices of recent
// programs or favourites outside their lists name nothing. Any of these is
// cleared, so that no stale choice lingers.
TEST_F(PanelMenusTest, TheDispatchIgnoresAndClearsValuesThatNameNothing) {
    struct Case {
        float menuCommand;
        float recentChoice;
        int favouriteChoice;
    };
    for (Case c : {Case{std::nextafter(1.1f, 2.0f), 0, 0}, Case{std::nextafter(2.2f, 0.0f), 0, 0},
                   Case{2.7f, 0, 0}, Case{4.1f, 0, 0}, Case{0, -1, 0}, Case{0, -2, -2},
                   Case{0, 0, -1}, Case{0, 2.5f, 0}, Case{0, 99, 99}}) {
        Start();
        state.launchCommand = "";
        state.menuCommand = c.menuCommand;
        state.recentChoice = c.recentChoice;
        state.favouriteChoice = c.favouriteChoice;
        ScreenPixels before = Screen();
        Resume resume = Resume::itemList;
        ASSERT_TRUE(Returns([&] { resume = Dispatch(); }))
            << c.menuCommand << " " << c.recentChoice;
        EXPECT_EQ(resume, Resume::goOn);
        EXPECT_EQ(state.launchCommand, "");
        EXPECT_EQ(state.menuCommand, 0.0f);
        EXPECT_EQ(state.recentChoice, 0.0f);
        EXPECT_EQ(state.favouriteChoice, 0);
        EXPECT_TRUE(Screen() == before);
    }
}

TEST_F(PanelMenusTest, AnEmptyListOpensNoMenu) {
    for (PanelMenu menu : {recentMenu, favouriteMenu}) {
        Start();
        state.recentCount = 0;
        state.favouriteCount = 0;
        ScreenPixels before = Screen();
        Open(menu);
        ASSERT_TRUE(Returns(OpenPanelMenu)) << menu.code;
        EXPECT_EQ(state.menuCode, 0);
        EXPECT_EQ(state.recentChoice, 0.0f);
        EXPECT_EQ(state.favouriteChoice, 0);
        EXPECT_EQ(state.screenDrawn, 1);
        EXPECT_TRUE(Screen() == before) << menu.code;
    }
}

// 20 rows fit a menu: the newest 20 recent programs, the first 20 favourites.
// The row chosen launches the entry it shows, and the lists stay as they were.
TEST_F(PanelMenusTest, EachRowLaunchesTheEntryItShows) {
    struct Case {
        PanelMenu menu;
        int entries;
        int row;
        int entry;
    };
    for (Case c :
         {Case{recentMenu, 25, 3, 8}, Case{recentMenu, 25, 20, 25}, Case{recentMenu, 4, 4, 4},
          Case{favouriteMenu, 25, 20, 20}, Case{favouriteMenu, 2, 1, 1}}) {
        Start();
        bool recent = c.menu.code == recentMenu.code;
        FillList(state.recents, state.recentCount, recent ? c.entries : 0, "Jeu");
        FillList(state.favourites, state.favouriteCount, recent ? 0 : c.entries, "Favori");
        const auto& list = recent ? state.recents : state.favourites;
        std::string recentFile = ReadFileBytes(HomeFile("Recent.cfg"));
        Open(c.menu);
        ChooseRow(c.menu, c.row);
        ASSERT_TRUE(Returns(OpenPanelMenu)) << c.entries << " " << c.row;
        int firstShown = recent ? std::max(1, c.entries - 19) : 1;
        EXPECT_EQ(state.menuLabels[1], list[firstShown].name);
        EXPECT_EQ(state.menuLabels[c.row], list[c.entry].name);
        EXPECT_EQ(recent ? state.recentChoice : state.favouriteChoice, c.entry);

        host().Wait(0.5).Key("x");  // back from the program's text screen
        Resume resume = Resume::goOn;
        ASSERT_TRUE(Returns([&] { resume = Dispatch(); }));
        EXPECT_EQ(resume, Resume::screenSetUp);
        EXPECT_EQ(state.launchCommand, list[c.entry].location);
        EXPECT_EQ(state.launchDir, list[c.entry].startDir);
        EXPECT_EQ(state.recentChoice, 0.0f);
        EXPECT_EQ(state.favouriteChoice, 0);
        EXPECT_EQ(recent ? state.recentCount : state.favouriteCount, c.entries);
        EXPECT_EQ(ReadFileBytes(HomeFile("Recent.cfg")), recentFile);
    }
}

// Through the whole program on the sample home (no recent program, one
// favourite): resting on a panel button over an empty list leaves the item
// area beside it as it was.
TEST(PanelMenusProgramTest, RestingOnAnEmptyListOpensNoMenu) {
    const std::string oneFavourite = "\r\n1\r\nDate et heure\r\ndate\r\n\r\n0\r\n";
    struct Case {
        const char* what;
        int buttonY;
        const char* recentFile;
        bool noFavourites;
        bool opens;
    };
    for (Case c : {Case{"no recent program", 120, "0\r\n", false, false},
                   Case{"one recent program", 120, "1\r\nJeu\r\ntrue\r\n\r\n", false, true},
                   Case{"one favourite", 145, "0\r\n", false, true},
                   Case{"no favourite", 145, "0\r\n", true, false}}) {
        std::string drive = MakeSampleDrive("drive");
        WriteFileBytes(drive + "/orvane/Recent.cfg", c.recentFile);
        if (c.noFavourites) {
            std::string init = ReadFileBytes(drive + "/orvane/init.cfg");
            ASSERT_EQ(init.substr(init.size() - oneFavourite.size()), oneFavourite);
            init.replace(init.size() - oneFavourite.size(), oneFavourite.size(), "\r\n0\r\n0\r\n");
            WriteFileBytes(drive + "/orvane/init.cfg", init);
        }
        std::string script = "wait 1\nmove 300 300\nwait 0.5\nshot " + drive +
                             "/before.png\nmove 50 " + std::to_string(c.buttonY) +
                             "\nwait 1.5\nshot " + drive + "/during.png\n";
        RunResult run = RunOrvane({"--drive", "C=" + drive}, script);
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        PngImage before = ReadPng(drive + "/before.png");
        PngImage during = ReadPng(drive + "/during.png");
        ASSERT_EQ(during.indices.size(), before.indices.size()) << c.what;
        int changed = 0;
        for (int y = 100; y <= 170; ++y) {
            for (int x = 106; x <= 300; ++x) changed += before.at(x, y) != during.at(x, y);
        }
        if (c.opens) {
            EXPECT_GT(changed, 200) << c.what;
        } else {
            EXPECT_EQ(changed, 0) << c.what;
        }
    }
}

}  // namespace
