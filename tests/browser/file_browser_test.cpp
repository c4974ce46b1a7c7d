#include "browser/file_browser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "display/drawing_data.h"
#include "display/picture.h"
#include "display/platform.h"
#include "display/text.h"
#include "support/scripted_host.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The browser is centred: 280 x 234 inside, left x 180, bottom y 337.
constexpr int left = 180;
constexpr int bottom = 337;
constexpr int top = bottom - 234;

struct Point {
    int x, y;
};

// Middle of list row k (1 to 10), inside the part of the row that reacts.
Point Row(int k) { return {left + 50, bottom - 193 + 18 * k}; }

const Point downButton{left + 266, bottom - 201};
const Point upButton{left + 244, bottom - 201};
const Point okButton{left + 175, bottom - 201};
const Point openButton{left + 201, bottom - 201};
const Point goUpButton{left + 223, bottom - 201};
const Point closeButton{left + 269, top + 11};

const char* const iconFiles[] = {"up.pkb",   "del.pkb",  "edit.pkb",     "his.pkb",     "gp2.pkb",
                                 "pr2.pkb",  "info.pkb", "question.pkb", "excla.pkb",   "error.pkb",
                                 "root.pkb", "home.pkb", "open.pkb",     "favoris.pkb", "rep.pkb"};

// Every glyph a solid 5 x 7 block, for a checkout without the system's font:
// texts of different lengths still measure differently.
void LoadBlockFont() {
    Drawing().largeFont[0][0][0] = 7;
    for (int glyph = 1; glyph <= 121; ++glyph) {
        Drawing().largeFont[glyph][0][0] = 5;
        for (int row = 1; row <= 7; ++row) {
            for (int column = 1; column <= 5; ++column) Drawing().largeFont[glyph][row][column] = 1;
        }
    }
}

// Width of the message box that shows `message` on one line.
int MessageBoxWidth(const std::string& message) { return MeasureLargeText(message) + 65; }

const std::string noFileMessage = "Vous n'avez pas s\x82lectionn\x82 un  fichier";
const std::string unreadableMessage = "Impossible de lire ce r\x82pertoire";

class FileBrowserTest : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }

    // A fresh drive holding the sample home (C:\orvane) and nothing else.
    void Restart() {
        host = ScriptedHost();
        drive = MakeSampleDrive("browser");
        StartOnHost(host, drive);
        if (!LoadLargeFont("C:\\orvane\\Mainfont.pkf", loadCause)) LoadBlockFont();
        for (int slot = 1; slot <= 15; ++slot) {
            LoadPicture(std::string("C:\\orvane\\") + iconFiles[slot - 1], slot, loadCause);
        }
        state.lastClock = "99:99";  // no minute is later: the clock never draws
    }

    void MakeDirectory(const std::string& path) { fs::create_directories(drive + "/" + path); }

    void MakeFile(const std::string& path, bool executable = false) {
        WriteFileBytes(drive + "/" + path, "");
        fs::permissions(drive + "/" + path, executable ? fs::perms(0755) : fs::perms(0644));
    }

    ScriptedHost& Click(Point p) { return host.Click(p.x, p.y); }
    ScriptedHost& DoubleClick(Point p) { return host.DoubleClick(p.x, p.y); }
    void ClickTimes(Point p, int times) {
        for (int i = 0; i < times; ++i) Click(p);
    }

    // The width of the window open at this point of the script.
    void NoteWindowWidth(int& width) {
        host.Wait(0.3).Then([&width](Machine&) { width = state.windowWidth; });
    }

    // The browser's result, or nothing when it was still open as the script
    // ran out.
    std::optional<std::string> Browse() {
        try {
            return BrowseFile("Parcourir", "execute");
        } catch (const ScriptExhausted&) {
            return std::nullopt;
        }
    }

    ScriptedHost host;
    std::string drive;
};

TEST_F(FileBrowserTest, DoubleClicksEnterADirectoryAndChooseAFile) {
    struct Case {
        const char* directory;
        const char* file;
        bool executable;
        const char* path;
    };
    // each directory sorts before orvane, so it is row 1 of C:\ .
    for (const Case& c : {Case{"JEUX", "GAME.EXE", false, "C:\\JEUX\\GAME.EXE"},
                          Case{"BIN", "cal", true, "C:\\BIN\\cal"},
                          Case{"OLD.BAK", "RUN.EXE", false, "C:\\OLD.BAK\\RUN.EXE"},
                          Case{"apps", "Tool.com", false, "C:\\apps\\Tool.com"}}) {
        Restart();
        MakeDirectory(c.directory);
        MakeFile(std::string(c.directory) + "/" + c.file, c.executable);
        MakeFile(std::string(c.directory) + "/.profile.exe", true);
        DoubleClick(Row(1));
        DoubleClick(Row(1));
        EXPECT_EQ(Browse(), c.path) << c.directory;
        EXPECT_EQ(CurrentDirectory(), "C:\\ORVANE");
    }
}

TEST_F(FileBrowserTest, OkReturnsTheSelectedFileAndGivesBackTheCallersWindow) {
    MakeFile("A.EXE");
    MakeFile("B.BAT");
    ASSERT_TRUE(ChangeDirectory("C:\\orvane\\11"));
    state.windowX = 11;
    state.windowY = 222;
    state.windowWidth = 33;
    state.windowHeight = 44;
    ClickTimes(downButton, 2);  // orvane, A.EXE, B.BAT
    Click(okButton);
    EXPECT_EQ(Browse(), "C:\\B.BAT");
    EXPECT_EQ(state.windowX, 11);
    EXPECT_EQ(state.windowY, 222);
    EXPECT_EQ(state.windowWidth, 33);
    EXPECT_EQ(state.windowHeight, 44);
    EXPECT_EQ(CurrentDirectory(), "C:\\ORVANE");
}

TEST_F(FileBrowserTest, ClosingReturnsNothingAndPutsTheScreenBack) {
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) SetPixel(x, y, (x / 3 + y / 2) % 16);
    }
    auto before = Pc().vga.pixels;
    ASSERT_TRUE(ChangeDirectory("C:\\orvane\\12"));
    MakeFile("A.EXE");
    Click(downButton);
    Click(closeButton);
    EXPECT_EQ(Browse(), "");
    EXPECT_TRUE(Pc().vga.pixels == before);
    EXPECT_EQ(CurrentDirectory(), "C:\\ORVANE");
}

// C:\LOTS\ holds F01.EXE to F25.EXE: item n is Fnn.EXE.
TEST_F(FileBrowserTest, TheListPagesTenRowsAtATime) {
    struct Case {
        int downs;
        int ups;
        int clickedRow;  // 0: none
        int item;        // the one Ok returns
    };
    for (const Case& c :
         {Case{9, 0, 0, 10}, Case{10, 0, 0, 11}, Case{10, 0, 1, 2}, Case{24, 0, 0, 25},
          Case{27, 0, 0, 25}, Case{24, 0, 1, 16}, Case{24, 9, 0, 16}, Case{24, 10, 0, 15},
          Case{24, 10, 10, 24}, Case{10, 10, 0, 1}}) {
        Restart();
        for (int n = 1; n <= 25; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "LOTS/F%02d.EXE", n);
            MakeFile(name);
        }
        DoubleClick(Row(1));
        ClickTimes(downButton, c.downs);
        ClickTimes(upButton, c.ups);
        if (c.clickedRow != 0) Click(Row(c.clickedRow)).Wait(0.3);
        Click(okButton);
        char expected[32];
        std::snprintf(expected, sizeof expected, "C:\\LOTS\\F%02d.EXE", c.item);
        EXPECT_EQ(Browse(), expected)
            << c.downs << " down, " << c.ups << " up, row " << c.clickedRow;
    }
}

// C:\ lists ALPHA, JEUX, orvane: going up from JEUX comes back with row 1
// selected (one Down reaches JEUX again), and going up at C:\ changes nothing.
TEST_F(FileBrowserTest, GoingUpReturnsToTheParentFromItsFirstItem) {
    MakeDirectory("ALPHA");
    MakeFile("JEUX/GAME.EXE");
    Click(downButton);
    Click(openButton);
    Click(goUpButton);
    Click(goUpButton);
    Click(downButton);
    Click(openButton);
    Click(okButton);
    EXPECT_EQ(Browse(), "C:\\JEUX\\GAME.EXE");
}

TEST_F(FileBrowserTest, NoFileSelectedShowsAMessageAndKeepsBrowsing) {
    struct Case {
        const char* name;
        bool enterEmptyDirectory;
    };
    for (const Case& c : {Case{"a directory selected", false}, Case{"nothing listed", true}}) {
        Restart();
        MakeDirectory("EMPTY");
        MakeFile("EMPTY/readme.txt");
        if (c.enterEmptyDirectory) {
            DoubleClick(Row(1));
            Click(openButton);  // nothing to open
        }
        Click(okButton);
        int boxWidth = 0;
        NoteWindowWidth(boxWidth);
        host.Key("o");
        Click(closeButton);
        EXPECT_EQ(Browse(), "") << c.name;
        EXPECT_EQ(boxWidth, MessageBoxWidth(noFileMessage)) << c.name;
    }
}

// Ok pressed within the double-click time of a click on a directory row:
// the second press belongs to the button, so it is no double click (which
// would enter the directory).
TEST_F(FileBrowserTest, APressOutsideTheListEndsTheDoubleClickWait) {
    MakeDirectory("JEUX");
    Click(Row(1));
    Click(okButton);
    int boxWidth = 0;
    NoteWindowWidth(boxWidth);
    host.Key("o");
    Click(closeButton);
    EXPECT_EQ(Browse(), "");
    EXPECT_EQ(boxWidth, MessageBoxWidth(noFileMessage));
}

// After the error the previous directory is still listed: its row 3 file
// can be chosen.
TEST_F(FileBrowserTest, AnUnreadableDirectoryKeepsThePreviousOne) {
    struct Case {
        const char* name;
        void (*spoil)(const std::string& directory);
    };
    std::vector<Case> cases = {
        {"vanished", [](const std::string& directory) { fs::remove_all(directory); }}};
    // The superuser reads every directory whatever its permissions.
    if (geteuid() != 0) {
        cases.push_back({"unreadable", [](const std::string& directory) {
                             fs::permissions(directory, fs::perms::none);
                         }});
    }
    for (const Case& c : cases) {
        Restart();
        MakeFile("GONE/GAME.EXE");
        MakeFile("Z.EXE");
        std::string gone = drive + "/GONE";
        host.Wait(0.2).Then([&](Machine&) { c.spoil(gone); });
        DoubleClick(Row(1));
        int boxWidth = 0;
        NoteWindowWidth(boxWidth);
        host.Key("o");
        DoubleClick(Row(3));
        EXPECT_EQ(Browse(), "C:\\Z.EXE") << c.name;
        EXPECT_EQ(boxWidth, MessageBoxWidth(unreadableMessage)) << c.name;
        std::error_code ignored;
        fs::permissions(gone, fs::perms(0755), ignored);
    }
}

}  // namespace

namespace {

// The second press of the double click that entered a directory is still
// held there, and selects the row under the pointer like any other press.
TEST_F(FileBrowserTest, TheHeldSecondPressSelectsInTheDirectoryEntered) {
    MakeFile("A1/W.EXE");
    MakeFile("B2/X.EXE");
    MakeFile("B2/Y.EXE");
    DoubleClick(Row(2));
    host.Wait(0.3);
    Click(okButton);
    EXPECT_EQ(Browse(), "C:\\B2\\Y.EXE");
}

}  // namespace
