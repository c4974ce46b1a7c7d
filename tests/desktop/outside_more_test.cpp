// The whole program driven headless as a user would: the entry limit, the
// long-name question, dialogs dragged by their title bar over one another,
// the manager's delete, the Run field's length limit and the favourites.
// Each test compares screenshots pixel for pixel and menu files byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/main_screen_script.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// A shot taken with the pointer parked where nothing reacts to it.
std::string ShotAway(const std::string& path, int x = 600, int y = 460) {
    // The place of the pointer must not show in a shot: the manager test parks it at (480, 300)
    // for one shot and at (600, 460) for the next, and still expects equal pixels there.
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.5\nshot " + path +
           "\n";
}
// The pointer passes through the midpoint with the button held, so the program sees a movement in
// two steps. The wait before the release lets it read the final place while the button is still
// down.
std::string Drag(int fromX, int fromY, int toX, int toY) {
    return "move " + std::to_string(fromX) + " " + std::to_string(fromY) + "\ndown\nmove " +
           std::to_string((fromX + toX) / 2) + " " + std::to_string((fromY + toY) / 2) + "\nmove " +
           std::to_string(toX) + " " + std::to_string(toY) + "\nwait 0.2\nup\nwait 0.5\n";
}
// Resting on the panel button opens its menu. The pointer then goes straight across onto row 1
// before any move down, as it must not leave both the button and the menu. Rows are 16 high, hence
// 68, 84 and 100 for the three commands.
const std::string openManager = "move 50 68\nwait 1\nmove 130 68\nclick 130 68\nwait 1\n";
const std::string openAbout =
    "move 50 68\nwait 1\nmove 130 68\nmove 130 84\nclick 130 84\nwait 1\n";
const std::string openRun =
    "move 50 68\nwait 1\nmove 130 68\nmove 130 100\nclick 130 100\nwait 1\n";
const std::string newProgramButton = "click 40 177\nwait 1\n";

// With both edges included, a box from 169 to 472 is 304 pixels wide. {-1, -1, -1, -1} holds only
// a point outside the image, so it excepts nothing.
struct Rect {
    int left, right, top, bottom;  // inclusive
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Pixels of `after` that differ from `before` outside `except`.
int DifferencesOutside(const PngImage& before, const PngImage& after, Rect except) {
    // The loops follow the size of the first image and never compare sizes, so the second must be
    // at least as large.
    int count = 0;
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
            if (!except.Holds(x, y) && before.at(x, y) != after.at(x, y)) ++count;
        }
    }
    return count;
}
int Differences(const PngImage& before, const PngImage& after) {
    return DifferencesOutside(before, after, {-1, -1, -1, -1});
}
// Pixels of `area` in `before` not found (dx, dy) further on in `after`.
int DifferencesMoved(const PngImage& before, const PngImage& after, Rect area, int dx, int dy) {
    // The area is given in the coordinates of the first image. Both it and its shifted copy must
    // lie inside the images, as nothing is clipped here.
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (before.at(x, y) != after.at(x + dx, y + dy)) ++count;
        }
    }
    return count;
}

// The main menu of the sample home with its programs replaced by `programs`
// entries "Prog k" running true.
void FillMainMenu(const std::string& home, int programs) {
    // The home must still be the unchanged sample: its last group's block ends with the line
    // "13\", and everything after that line is replaced.
    std::string menu = ReadFileBytes(home + "init.cfg");
    // The 5 is the length of the text searched for, two digits, a backslash, CR and LF, so the cut
    // falls at the start of the line with the program count.
    size_t groupsEnd = menu.find("13\\\r\n") + 5;
    std::string filled = menu.substr(0, groupsEnd) + std::to_string(programs) + "\r\n";
    // An entry takes three lines: name, command and start directory, the last left empty here.
    for (int k = 0; k < programs; ++k) filled += "Prog " + std::to_string(k) + "\r\ntrue\r\n\r\n";
    // The first 0 is the number of favourites, which the cut removed along with the programs; the
    // second restores the line that closes the file.
    WriteFileBytes(home + "init.cfg", filled + "0\r\n0\r\n");
}

}  // namespace

TEST(MoreFromOutside, FortyFourthEntryIsAcceptedAndTheNextRefusedLeavingTheScreen) {
    std::string drive = MakeSampleDrive("drive");
    std::string home = drive + "/orvane/";
    std::string dir = MakeScratchDir("shots");
    FillMainMenu(home, 40);  // 3 groups + 40 programs
    // The three Enters accept the name, the command and an empty start directory, which makes
    // entry 44. The program button is then refused, and so is row 1 of the new-item menu, which
    // asks for a group: groups and programs share one limit. Each refusal is closed by a click on
    // its button at (325, 245).
    RunResult run =
        RunOrvane({"--drive", "C=" + drive},
                  startScript + newProgramButton +
                      "key Ab\nkey <Enter>\nwait 0.5\nkey true\nkey <Enter>\nwait 0.5\n" +
                      "key <Enter>\nwait 1\n" + ShotAway(dir + "/full.png", 300, 460) +
                      newProgramButton + ShotAway(dir + "/refused.png", 300, 460) +
                      "click 325 245\nwait 0.5\n" + ShotAway(dir + "/after.png", 300, 460) +
                      "move 50 43\nwait 1\nmove 130 43\nclick 130 43\nwait 1\n" +
                      "click 325 245\nwait 0.5\n" + ShotAway(dir + "/afterMenu.png", 300, 460));
    ASSERT_EQ(run.status, 0) << run.err;
    std::string menu = ReadFileBytes(home + "init.cfg");
    std::string tail = "Prog 39\r\ntrue\r\n\r\nAb\r\ntrue\r\n\r\n0\r\n0\r\n";
    ASSERT_GE(menu.size(), tail.size());
    EXPECT_EQ(menu.substr(menu.size() - tail.size()), tail);
    // The count line right before the first program must have gone from 40 to 41, or the added
    // entry would not be read back.
    EXPECT_NE(menu.find("\r\n41\r\nProg 0\r\n"), std::string::npos) << menu;

    PngImage full = ReadPng(dir + "/full.png");
    PngImage refused = ReadPng(dir + "/refused.png");
    EXPECT_EQ(refused.at(300, 180), 4) << "the red title bar of the error box";
    // The refused attempts must leave no trace, so both later shots are held against the one taken
    // when the menu had just become full.
    EXPECT_EQ(Differences(full, ReadPng(dir + "/after.png")), 0);
    EXPECT_EQ(Differences(full, ReadPng(dir + "/afterMenu.png")), 0);
}

// The typed name has 26 + 14 = 40 letters. Oui keeps the first 38, the alphabet and then A to L;
// Non drops the name and lets another be typed.
TEST(MoreFromOutside, TooLongGroupNameIsAskedAgainOnNonAndCutOnOui) {
    struct Case {
        const char* answer;  // where the question is clicked
        const char* rest;    // what is typed afterwards
        const char* block;   // the group block written to init.cfg
    };
    // 40 capitals measure 237 pixels in the sample's large font; 38 measure 223.
    const Case cases[] = {
        {"click 350 245\n", "key court\nkey <Enter>\nwait 0.5\nkey rem\nkey <Enter>\n",
         "COURT\r\nREM\r\n14\\\r\n"},
        {"click 295 245\n", "key <Enter>\n",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKL\r\n\r\n14\\\r\n"},
    };
    for (const Case& c : cases) {
        // Each case needs the sample home as it was at first, with three groups, because both
        // expect a group count of 4 and the new directory 14.
        std::string drive = MakeSampleDrive("drive");
        std::string home = drive + "/orvane/";
        RunResult run = RunOrvane(
            {"--drive", "C=" + drive},
            startScript + "click 18 177\nwait 1\nkey abcdefghijklmnopqrstuvwxyzabcdefghijklmn\n" +
                "key <Enter>\nwait 1\n" + c.answer + "wait 1\n" + c.rest + "wait 1\n");
        ASSERT_EQ(run.status, 0) << run.err;
        std::string menu = ReadFileBytes(home + "init.cfg");
        EXPECT_NE(menu.find("\r\n4\r\nOUTILS\r\n"), std::string::npos) << c.answer << menu;
        // The new block must stand between the last old group, 13, and the program count, which
        // stays 2.
        EXPECT_NE(menu.find("\r\n13\\\r\n" + std::string(c.block) + "2\r\n"), std::string::npos)
            << c.answer << menu;
        EXPECT_TRUE(fs::exists(home + "14/dirinfo.cfg")) << c.answer;
    }
}

TEST(MoreFromOutside, MessageBoxesDraggedOverTheManagerLeaveItExactlyAsItWas) {
    std::string drive = MakeSampleDrive("drive");
    std::string home = drive + "/orvane/";
    std::string dir = MakeScratchDir("shots");
    std::string menuBefore = ReadFileBytes(home + "init.cfg");
    // SYSTEME (row 3) holds a sub-group, so its deletion is refused after the
    // confirmation; both boxes are dragged 40 left and 114 down first.
    RunResult run =
        RunOrvane({"--drive", "C=" + drive},
                  startScript + openManager + "click 200 142\nwait 0.5\n" +
                      ShotAway(dir + "/manager.png", 480, 300) + "click 472 158\nwait 1\n" +
                      ShotAway(dir + "/confirm.png") + Drag(300, 186, 260, 300) +
                      ShotAway(dir + "/moved.png") + "click 255 359\nwait 1\n" +
                      ShotAway(dir + "/refusal.png") + Drag(300, 186, 260, 300) +
                      "click 285 359\nwait 0.5\n" + ShotAway(dir + "/after.png", 480, 300));
    ASSERT_EQ(run.status, 0) << run.err;
    PngImage manager = ReadPng(dir + "/manager.png");
    PngImage confirm = ReadPng(dir + "/confirm.png");
    PngImage moved = ReadPng(dir + "/moved.png");
    // That is 218 by 94 pixels: 214 by 90 inside and a frame of 2 on each side. The buttons move
    // with the box, so Oui at (295, 245) is clicked at (255, 359) after the drag.
    Rect box = {212, 429, 173, 266};  // the confirmation box with its frame
    Rect movedBox = {box.left - 40, box.right - 40, box.top + 114, box.bottom + 114};
    // Without this check the comparisons below would also pass if no box had opened at all.
    EXPECT_GT(DifferencesOutside(manager, confirm, {-1, -1, -1, -1}), 0);
    EXPECT_EQ(DifferencesOutside(manager, confirm, box), 0);
    EXPECT_EQ(DifferencesMoved(confirm, moved, box, -40, 114), 0);
    // The moved box starts at row 287, below the old one's last row 266, so this also proves that
    // the place it left shows the manager again.
    EXPECT_EQ(DifferencesOutside(manager, moved, movedBox), 0);
    // A box still at the dragged place would begin at row 287, so the red at row 180 can only come
    // from a newly placed one.
    EXPECT_EQ(ReadPng(dir + "/refusal.png").at(300, 180), 4)
        << "the refusal opens at the centre again";
    EXPECT_EQ(Differences(manager, ReadPng(dir + "/after.png")), 0);
    // A refused deletion must touch neither the menu file nor the sub-group's directory, even
    // though Oui was clicked.
    EXPECT_EQ(ReadFileBytes(home + "init.cfg"), menuBefore);
    EXPECT_TRUE(fs::exists(home + "13/21"));
}

TEST(MoreFromOutside, ManagerDeletesOnlyAfterOui) {
    std::string drive = MakeSampleDrive("drive");
    std::string home = drive + "/orvane/";
    std::string menuBefore = ReadFileBytes(home + "init.cfg");
    // The click at y 124 selects row 2, group 12, and (472, 158) is the delete button. The
    // question is answered at x 350 for Non and at x 295 for Oui.
    RunResult run = RunOrvane({"--drive", "C=" + drive},
                              startScript + openManager +
                                  "click 200 124\nclick 472 158\nwait 1\nclick 350 245\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(home + "init.cfg"), menuBefore) << "Non deletes nothing";
    EXPECT_TRUE(fs::exists(home + "12"));

    // The second run uses the same drive, which works only because the first left it unchanged.
    run = RunOrvane({"--drive", "C=" + drive},
                    startScript + openManager +
                        "click 200 124\nclick 472 158\nwait 1\nclick 295 245\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The group count falls from 3 to 2 and the other groups keep their directories: 13 is not
    // renumbered to fill the gap.
    std::string groupsAfter =
        "C:\\orvane\r\n2\r\nOUTILS\r\nFICHIERS ET DISQUES\r\n11\\\r\n"
        "SYSTEME\r\nINFORMATIONS SUR LE SYSTEME\r\n13\\\r\n2\r\n";
    EXPECT_EQ(ReadFileBytes(home + "init.cfg").substr(0, groupsAfter.size()), groupsAfter);
    EXPECT_FALSE(fs::exists(home + "12"));
    // The freed directory is listed in this file, as a count of 1 followed by its name.
    EXPECT_EQ(ReadFileBytes(home + "Libre.mnu"), "1\r\n12\\\r\n");
}

TEST(MoreFromOutside, BrowserOverTheProgramDialogIsDraggedAndRestoresWhatItCovered) {
    std::string drive = MakeSampleDrive("drive");
    std::string home = drive + "/orvane/";
    std::string dir = MakeScratchDir("shots");
    // The browser needs a directory to enter and a program inside it to pick; empty files will do,
    // as the program is never launched here.
    fs::create_directories(drive + "/OUTILS");
    WriteFileBytes(drive + "/OUTILS/CALC.EXE", "");
    WriteFileBytes(drive + "/TOP.BAT", "");
    // Escape in the location field only brings the location message; "Ok" on
    // a directory (row 1, orvane) brings the message over the browser.
    RunResult run = RunOrvane(
        {"--drive", "C=" + drive},
        startScript + newProgramButton +
            "key Calc\nkey <Enter>\nwait 0.5\nkey abc\nkey <Esc>\nwait 0.5\n" +
            "click 325 245\nwait 0.5\n" + ShotAway(dir + "/dialog.png") + "key <F1>\nwait 1\n" +
            ShotAway(dir + "/browser.png") + "click 355 136\nwait 1\n" + Drag(300, 186, 260, 300) +
            "click 285 359\nwait 0.5\n" + ShotAway(dir + "/restored.png") +
            Drag(300, 113, 250, 163) + ShotAway(dir + "/movedBrowser.png") +
            "dblclick 250 230\nwait 1\ndblclick 250 212\nwait 1\n" + ShotAway(dir + "/picked.png") +
            "key <Enter>\nwait 0.5\nkey <Enter>\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.err;
    PngImage dialog = ReadPng(dir + "/dialog.png");
    PngImage browser = ReadPng(dir + "/browser.png");
    // The message was dragged across the browser before it was closed, so equality means that both
    // places it covered were repainted.
    EXPECT_EQ(Differences(browser, ReadPng(dir + "/restored.png")), 0);
    PngImage moved = ReadPng(dir + "/movedBrowser.png");
    Rect area = {179, 462, 101, 338};  // the browser with its frame
    EXPECT_EQ(DifferencesMoved(browser, moved, area, -50, 50), 0);
    // This compares with the dialog before the browser opened: the strip the browser left must
    // show the dialog again, not remains of the browser.
    EXPECT_EQ(DifferencesOutside(dialog, moved, {129, 412, 151, 388}), 0);
    // Back in the dialog only the location field shows something new.
    EXPECT_EQ(DifferencesOutside(dialog, ReadPng(dir + "/picked.png"), {185, 456, 247, 262}), 0);
    std::string menu = ReadFileBytes(home + "init.cfg");
    // The script types no start directory, yet C:\OUTILS is stored: it comes from the file picked.
    // The typed "abc" is gone, and the 1 after the entry is the unchanged number of favourites.
    EXPECT_NE(
        menu.find("\r\n3\r\nDate et heure\r\ndate\r\n\r\nListe des fichiers\r\nls -l\r\nC:\\\r\n"
                  "Calc\r\nC:\\OUTILS\\CALC.EXE\r\nC:\\OUTILS\r\n1\r\n"),
        std::string::npos)
        << menu;
}

TEST(MoreFromOutside, AboutBoxDraggedMovesExactlyAndClosingRestoresTheMainScreen) {
    std::string drive = MakeSampleDrive("drive");
    std::string dir = MakeScratchDir("shots");
    RunResult run =
        RunOrvane({"--drive", "C=" + drive},
                  startScript + ShotAway(dir + "/main.png", 300, 300) + openAbout +
                      ShotAway(dir + "/about.png", 300, 400) + Drag(300, 141, 250, 101) +
                      ShotAway(dir + "/moved.png", 300, 450) + "click 387 253\nwait 0.5\n" +
                      ShotAway(dir + "/closed.png", 300, 300));
    ASSERT_EQ(run.status, 0) << run.err;
    PngImage main = ReadPng(dir + "/main.png");
    PngImage about = ReadPng(dir + "/about.png");
    PngImage moved = ReadPng(dir + "/moved.png");
    // The frame adds 2 pixels on each side, which gives 304 by 184. The drag by (-50, -40) turns
    // these bounds into the ones excepted for the moved box below.
    Rect area = {169, 472, 128, 311};  // 300 by 180 inside, centred on row 220
    EXPECT_GT(Differences(main, about), 0);
    EXPECT_EQ(DifferencesOutside(main, about, area), 0);
    EXPECT_EQ(DifferencesMoved(about, moved, area, -50, -40), 0);
    EXPECT_EQ(DifferencesOutside(main, moved, {119, 422, 88, 271}), 0);
    // The box is closed at its dragged place, so what must come back is the screen under that
    // place, not under the one where it opened.
    EXPECT_EQ(Differences(main, ReadPng(dir + "/closed.png")), 0);
}

TEST(MoreFromOutside, RunFieldKeepsFiftyCharactersAndBackspaceStillWorks) {
    std::string drive = MakeSampleDrive("drive");
    std::string dir = MakeScratchDir("shots");
    // "echo " and 45 letters fill the 50 characters, so "b" and "z" are dropped. Backspace must
    // then remove a stored "a", not a dropped key, which leaves 44 and room for "c".
    std::string as(45, 'a');
    RunResult run =
        RunOrvane({"--drive", "C=" + drive},
                  startScript + openRun + "key echo " + as + "bz\nkey <Backspace>\nkey c\n" +
                      "key <Enter>\nwait 1\ntext " + dir + "/screen.txt\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string screen = ReadFileBytes(dir + "/screen.txt");
    EXPECT_EQ(screen.substr(0, screen.find('\n')), std::string(44, 'a') + "c");
}

TEST(MoreFromOutside, FavouriteAddedFromTheItemMenuIsWrittenAndLaunchedFromItsMenu) {
    std::string drive = MakeSampleDrive("drive");
    std::string home = drive + "/orvane/";
    std::string dir = MakeScratchDir("shots");
    // The file lies in the root of C:, so its name shows up in the listing only if ls ran in the
    // favourite's start directory.
    WriteFileBytes(drive + "/MARKER_FILE", "");
    std::string recentBefore = ReadFileBytes(home + "Recent.cfg");
    // Right-click "Liste des fichiers", pick "Ajouter aux favoris", then
    // launch the second favourite (ls -l in C:\).
    RunResult run = RunOrvane(
        {"--drive", "C=" + drive},
        startScript +
            "move 170 96\nwait 0.3\nclick 170 96 right\nwait 0.5\nclick 150 150\nwait 1\n" +
            "move 50 143\nwait 1\nmove 130 143\nmove 130 160\nclick 130 160\nwait 2\ntext " + dir +
            "/screen.txt\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string menu = ReadFileBytes(home + "init.cfg");
    // The favourite is added after the existing one with its command and start directory, and the
    // count before them becomes 2.
    std::string tail =
        "\r\n2\r\nDate et heure\r\ndate\r\n\r\nListe des fichiers\r\nls -l\r\nC:\\\r\n0\r\n";
    ASSERT_GE(menu.size(), tail.size());
    EXPECT_EQ(menu.substr(menu.size() - tail.size()), tail);
    EXPECT_NE(ReadFileBytes(dir + "/screen.txt").find("MARKER_FILE"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(home + "Recent.cfg"), recentBefore)
        << "a favourite's launch is not recorded";
}

TEST(MoreFromOutside, FullFavouritesRefuseAnotherAndTheirMenuLaunchesTheTwentieth) {
    std::string drive = MakeSampleDrive("drive");
    std::string home = drive + "/orvane/";
    std::string dir = MakeScratchDir("shots");
    std::string menu = ReadFileBytes(home + "init.cfg");
    // Each favourite echoes its own number, so the first line on the screen tells which one was
    // launched.
    std::string favourites = "\r\n30\r\n";
    for (int k = 1; k <= 30; ++k)
        favourites += "Fav " + std::to_string(k) + "\r\necho " + std::to_string(k) + "\r\n\r\n";
    // The same entry is also a program of the menu, so the search runs from the end and includes
    // the count of 1, which only the favourites have. The match starts at the line break before
    // the count, which the new text brings along itself.
    size_t start = menu.rfind("\r\n1\r\nDate et heure\r\n");
    ASSERT_NE(start, std::string::npos) << menu;
    menu = menu.substr(0, start) + favourites + "0\r\n";
    WriteFileBytes(home + "init.cfg", menu);
    // The menu shows the first 20 favourites; row 20 ends at y 461.
    RunResult run = RunOrvane(
        {"--drive", "C=" + drive},
        startScript +
            "move 170 96\nwait 0.3\nclick 170 96 right\nwait 0.5\nclick 150 150\nwait 1\n" +
            ShotAway(dir + "/full.png") + "click 325 245\nwait 0.5\n" +
            "move 50 143\nwait 1\nmove 130 143\nmove 130 300\nmove 130 454\nwait 0.3\n" +
            "click 130 454\nwait 1\ntext " + dir + "/screen.txt\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadPng(dir + "/full.png").at(300, 180), 4) << "the refusal box";
    // Neither the refused favourite nor the launch may rewrite the file.
    EXPECT_EQ(ReadFileBytes(home + "init.cfg"), menu);
    std::string screen = ReadFileBytes(dir + "/screen.txt");
    // The click at y 454 falls in row 20, rows 446 to 461, and must launch favourite 20, although
    // 30 are stored.
    EXPECT_EQ(screen.substr(0, screen.find('\n')), "20");
}
