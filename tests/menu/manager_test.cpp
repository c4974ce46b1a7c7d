/*
 * Drives the manager window with a scripted mouse and keyboard and checks the files, the shared
 * state and the pixels it leaves. A test writes the menu files, queues input on the host and then
 * calls Run, which opens the manager and plays the queue. Checks in the middle of a run are queued
 * as well, as functions that copy what they see at that moment. A run ends when the manager
 * returns or when the script is used up with the window still open; the flag stillOpen tells the
 * two apart.
 */
#include "menu/manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "display/machine.h"
#include "display/picture.h"
#include "display/platform.h"
#include "display/rom_font.h"
#include "display/text.h"
#include "support/case_name.h"
#include "support/scripted_host.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path sampleHome = fs::path(ORVANE_SOURCE_DIR) / "data" / "home";

// The order matters: a picture's place in this list plus one is the number it is loaded under.
constexpr std::array<const char*, 15> iconFiles = {
    "up.pkb",   "del.pkb",  "edit.pkb",     "his.pkb",     "gp2.pkb",
    "pr2.pkb",  "info.pkb", "question.pkb", "excla.pkb",   "error.pkb",
    "root.pkb", "home.pkb", "open.pkb",     "favoris.pkb", "rep.pkb",
};

// The window opens centred: windowX 130, windowY 375.
constexpr int windowX = 130;
// Heights in the window are given as distances above this value, so a smaller offset lies further
// down.
constexpr int windowY = 375;

// The middle of a row, counted from 1 and 18 pixels high: row 1 is at 106 and row 15 at 358.
int RowY(int row) { return windowY - 287 + 18 * row; }
constexpr int rowX = windowX + 70;

struct Point {
    int x;
    int y;
};
constexpr Point arrowUp{windowX + 299, windowY - 270};
constexpr Point arrowDown{windowX + 299, windowY - 15};
constexpr Point favouriteButton{windowX + 342, windowY - 167};
constexpr Point okButton{windowX + 342, windowY - 16};
constexpr Point openButton{windowX + 342, windowY - 192};
constexpr Point upButton{windowX + 342, windowY - 269};
constexpr Point deleteButton{windowX + 342, windowY - 217};
constexpr Point editButton{windowX + 342, windowY - 242};
// A resting place off the window, where the pointer selects nothing.
constexpr Point outside{20, 20};

std::string Crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

std::vector<std::string> GroupLines(const std::vector<GroupEntry>& groups) {
    std::vector<std::string> lines{std::to_string(groups.size())};
    for (const GroupEntry& group : groups)
        lines.insert(lines.end(), {group.name, group.comment, group.dir});
    return lines;
}

std::vector<std::string> ProgramLines(const std::vector<ProgramEntry>& programs) {
    std::vector<std::string> lines{std::to_string(programs.size())};
    for (const ProgramEntry& entry : programs) {
        lines.insert(lines.end(), {entry.name, entry.location, entry.startDir});
    }
    return lines;
}

// P1 .. Pn, each running pk.exe.
std::vector<ProgramEntry> Programs(int count, const std::string& prefix = "P") {
    // Programs(2, "A") gives A1 with A1.EXE and A2 with A2.EXE. The numbers let a test tell from a
    // name which entry was selected.
    std::vector<ProgramEntry> programs;
    for (int k = 1; k <= count; ++k) {
        std::string name = prefix + std::to_string(k);
        programs.push_back({name, UpperCase(name) + ".EXE", ""});
    }
    return programs;
}

// G1 .. Gn at 11\ .. 1n\ of the main menu.
std::vector<GroupEntry> Groups(int count) {
    std::vector<GroupEntry> groups;
    for (int k = 1; k <= count; ++k) {
        // The directory is the digit 1 followed by k, so the two-digit form holds up to nine
        // groups.
        groups.push_back({"G" + std::to_string(k), "", "1" + std::to_string(k) + "\\"});
    }
    return groups;
}

class Manager : public ::testing::Test {
protected:
    // The order counts: the drive folder must exist before the host starts on it, and the current
    // directory must be the home before the fonts and pictures are loaded, since they are opened
    // by bare names.
    void SetUp() override {
        drive = MakeScratchDir("manager");
        fs::create_directories(drive + "/orvane");
        CopyFontsAndIcons();
        StartOnHost(host, drive);
        ASSERT_TRUE(ChangeDirectory("C:\\orvane"));
        std::string error;
        ASSERT_TRUE(LoadRomFont(defaultRomFontPath, error)) << error;
        LoadFontsAndIcons();
        state.lastClock = "99:99";  // no minute is later: the clock stays out of the screens
        Put("Libre.mnu", "0\r\n");
    }

    void CopyFontsAndIcons() {
        // The fonts and pictures are optional: without the large font in the sample home nothing
        // is copied, and LoadFontsAndIcons then finds none and returns as well.
        if (!fs::exists(sampleHome / "Mainfont.pkf")) return;
        std::vector<std::string> files(iconFiles.begin(), iconFiles.end());
        files.insert(files.end(), {"Font.dat", "Mainfont.pkf"});
        for (const std::string& file : files)
            fs::copy_file(sampleHome / file, drive + "/orvane/" + file);
    }

    static void LoadFontsAndIcons() {
        if (!FileExists("Mainfont.pkf")) return;
        LoadSmallFont("Font.dat", loadCause);
        LoadLargeFont("Mainfont.pkf", loadCause);
        for (size_t k = 0; k < iconFiles.size(); ++k)
            LoadPicture(iconFiles[k], int(k) + 1, loadCause);
    }

    std::string HostPath(const std::string& homeRelative) const {
        std::string path = drive + "/orvane/" + homeRelative;
        // Lets tests write paths in the form the menu uses, such as 11\dirinfo.cfg, and still
        // reach the file on the host.
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }
    void Put(const std::string& file, const std::string& bytes) {
        WriteFileBytes(HostPath(file), bytes);
    }
    std::string Get(const std::string& file) const { return ReadFileBytes(HostPath(file)); }

    void WriteMainMenu(const std::vector<GroupEntry>& groups,
                       const std::vector<ProgramEntry>& programs) {
        std::vector<std::string> lines{"C:\\orvane"};
        // The two zeros at the end are an empty favourites list and the closing count.
        for (const auto& part :
             {GroupLines(groups), ProgramLines(programs), std::vector<std::string>{"0", "0"}}) {
            lines.insert(lines.end(), part.begin(), part.end());
        }
        Put("init.cfg", Crlf(lines));
    }

    // A group directory with its dirinfo.cfg and its own empty Libre.mnu.
    void WriteGroup(const std::string& dir, const std::string& name,
                    const std::vector<GroupEntry>& groups,
                    const std::vector<ProgramEntry>& programs) {
        fs::create_directories(HostPath(dir));
        std::vector<std::string> lines{name, dir};
        for (const auto& part : {GroupLines(groups), ProgramLines(programs)}) {
            lines.insert(lines.end(), part.begin(), part.end());
        }
        Put(dir + "dirinfo.cfg", Crlf(lines));
        Put(dir + "Libre.mnu", "0\r\n");
    }

    // The pointer leaves the button after the click, so it does not rest on anything when the next
    // step is played.
    void Click(Point at) { host.Click(at.x, at.y).Move(outside.x, outside.y); }
    // Unlike Click, this leaves the pointer on the row.
    void ClickRow(int row) { host.Click(rowX, RowY(row)); }
    void ClickTimes(Point at, int times) {
        for (int k = 0; k < times; ++k) host.Click(at.x, at.y);
        host.Move(outside.x, outside.y);
    }
    // The pauses separate the key from the click that opens the box and from whatever is queued
    // next.
    void Answer(const std::string& key) { host.Wait(0.1).Key(key).Wait(0.1); }

    // Runs the manager until it leaves or the script has run out.
    Resume Run() {
        try {
            // Plays the queued script, so everything a test wants to happen must be queued before
            // this call.
            return OpenManager();
        } catch (const ScriptExhausted&) {
            // The value returned next is only a filler, and goOn is also a real result of the
            // manager. Tests that check the result must therefore first check that stillOpen is
            // false.
            stillOpen = true;
            return Resume::goOn;
        }
    }

    // The rows that carry the bar, read from the right end of each row.
    static std::vector<int> BarRows() {
        std::vector<int> rows;
        for (int row = 1; row <= 15; ++row) {
            // A row carries the bar if its pixel at this x has colour 1. The position is that of a
            // window that has not been moved.
            if (GetPixel(windowX + 282, RowY(row)) == 1) rows.push_back(row);
        }
        return rows;
    }

    ScriptedHost host;
    std::string drive;
    // Set by Run when the script ended first. It is not cleared between two runs of one test.
    bool stillOpen = false;
};

// -------------------------------------------------------------- scrolling

struct ScrollCase {
    int groups;
    int programs;
    int downs;
    int ups;
    int barRow;
    std::string selectedName;  // read back through the favourites
};

class ManagerScroll : public Manager, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ManagerScroll, ArrowsStopAtTheLastEntryAndScrollOneRowAtATime) {
    const ScrollCase& c = GetParam();
    WriteMainMenu(Groups(c.groups), Programs(c.programs));
    // With 20 entries in 15 rows, 30 downs put P20 in row 15 and P6 in row 1. Fourteen ups then
    // take the bar to row 1 on P6; the fifteenth scrolls the list and selects P5.
    ClickTimes(arrowDown, c.downs);
    ClickTimes(arrowUp, c.ups);
    std::vector<int> bar;
    // The bar is noted while the list is still as the arrows left it, before the favourite button
    // is used.
    host.Wait(0.2).Then([&](Machine&) { bar = BarRows(); });
    // Adding a favourite is the probe for the selected entry, as its name then appears in state
    // and in init.cfg. Each case must end on a program, because a group would be refused.
    Click(favouriteButton);
    Run();
    ASSERT_TRUE(stillOpen);
    EXPECT_EQ(bar, std::vector<int>{c.barRow});
    ASSERT_EQ(state.favouriteCount, 1);
    EXPECT_EQ(state.favourites[1].name, c.selectedName);
    // The favourites count directly followed by the name shows that the entry was also written to
    // the file.
    EXPECT_NE(Get("init.cfg").find("1\r\n" + c.selectedName + "\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Limits, ManagerScroll,
                         ::testing::Values(
                             // 14 entries: the bar stops on the 14th, the 15th row stays empty
                             ScrollCase{4, 10, 20, 0, 14, "P10"},
                             // 20 entries: the list scrolls until the 20th is in row 15, then stops
                             ScrollCase{0, 20, 30, 0, 15, "P20"},
                             // back up: 14 rows up the bar, then the list scrolls back one row
                             ScrollCase{0, 20, 30, 14, 1, "P6"}, ScrollCase{0, 20, 30, 15, 1, "P5"},
                             ScrollCase{0, 20, 30, 40, 1, "P1"}),
                         [](const auto& info) {
                             // Several cases share these three numbers and differ only in the ups,
                             // so the index is passed along to tell them apart.
                             return CaseName(std::to_string(info.param.groups) + " groups " +
                                                 std::to_string(info.param.programs) +
                                                 " programs " + std::to_string(info.param.downs) +
                                                 " downs",
                                             info.index);
                         });

TEST_F(Manager, FourteenEntriesLeaveTheLastRowEmpty) {
    WriteMainMenu(Groups(4), Programs(10));
    Run();
    // Both pixels lie at the right end of their rows, where the bar would show. The accent colour
    // means that neither row carries it.
    int colourOfRow14 = GetPixel(windowX + 282, RowY(14));
    int colourOfRow15 = GetPixel(windowX + 282, RowY(15));
    EXPECT_EQ(colourOfRow14, state.accentColour);
    EXPECT_EQ(colourOfRow15, state.accentColour);
    // Row 14 carries its program picture, row 15 nothing but the list box fill.
    int inkIn14 = 0, inkIn15 = 0;
    for (int x = windowX + 8; x < windowX + 40; ++x) {
        for (int dy = -8; dy <= 8; ++dy) {
            // Counts the pixels that differ from the fill over the left part of the row, 17 lines
            // high, which stays within the row.
            inkIn14 += GetPixel(x, RowY(14) + dy) != state.accentColour;
            inkIn15 += GetPixel(x, RowY(15) + dy) != state.accentColour;
        }
    }
    EXPECT_GT(inkIn14, 0);
    EXPECT_EQ(inkIn15, 0);
}

// -------------------------------------------------------------- the bar and the mouse

TEST_F(Manager, MovingTheBarRedrawsOnlyTheTwoRowsConcerned) {
    WriteMainMenu({}, Programs(6));
    auto mark = [](int row) { return Point{windowX + 200, RowY(row)}; };
    host.Wait(0.2).Then([&](Machine& pc) {
        // Paints a dot straight into video memory on rows 1, 2 and 5 once the window is up. Moving
        // the bar from 1 to 2 must paint over the first two dots; the one on row 5 survives only
        // if its row is not redrawn.
        for (int row : {1, 2, 5}) pc.vga.pixels[mark(row).y * screenWidth + mark(row).x] = 4;
    });
    host.Key("<Down>").Wait(0.2);
    Run();
    EXPECT_EQ(BarRows(), std::vector<int>{2});
    EXPECT_NE(GetPixel(mark(1).x, mark(1).y), 4);
    EXPECT_NE(GetPixel(mark(2).x, mark(2).y), 4);
    EXPECT_EQ(GetPixel(mark(5).x, mark(5).y), 4);
}

struct ClickCase {
    const char* what;
    int kind;  // 0 double click, 1 two clicks apart, 2 a slow press then a click,
               // 3 a click then a quick one on the up button
    int row;
    std::string groupPath;
    int barRow;
};

class ManagerClicks : public Manager, public ::testing::WithParamInterface<ClickCase> {};

// A double click needs two quick presses on the same group. The slow pair, the held press and the
// press elsewhere each break one part of that, and the program in row 3 is no group.
TEST_P(ManagerClicks, OnlyAQuickDoubleClickOnAGroupOpensIt) {
    const ClickCase& c = GetParam();
    WriteMainMenu(Groups(2), Programs(2));
    WriteGroup("11\\", "G1", {}, Programs(3, "A"));
    WriteGroup("12\\", "G2", {}, Programs(3, "B"));
    int y = RowY(c.row);
    if (c.kind == 0) host.DoubleClick(rowX, y);
    if (c.kind == 1) host.Click(rowX, y).Wait(0.3).Click(rowX, y);
    if (c.kind == 2) host.Move(rowX, y).Down().Wait(0.3).Up().Click(rowX, y);
    // At the main menu the up button changes nothing, so the second press can only have an effect
    // if it is wrongly taken as the end of a double click.
    if (c.kind == 3) host.Click(rowX, y).Click(upButton.x, upButton.y);
    host.Move(outside.x, outside.y);
    Run();
    EXPECT_EQ(state.groupPath, c.groupPath) << c.what;
    EXPECT_EQ(state.groupDepth, c.groupPath.empty() ? 0 : 1) << c.what;
    EXPECT_EQ(BarRows(), std::vector<int>{c.barRow}) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Timing, ManagerClicks,
                         // The second press of a double click is still held in the group opened,
                         // where it selects the row under the pointer.
                         ::testing::Values(ClickCase{"double click on a group", 0, 2, "12\\", 2},
                                           ClickCase{"two clicks 0.3 s apart", 1, 2, "", 2},
                                           ClickCase{"a press held 0.3 s", 2, 2, "", 2},
                                           ClickCase{"a quick press off the row", 3, 2, "", 2},
                                           ClickCase{"double click on a program", 0, 3, "", 3}),
                         [](const auto& info) { return CaseName(info.param.what, info.index); });

// The rows are visited one by one, and the bar is expected under the pointer after each; extraY
// adds a last move away from them.
struct DragCase {
    const char* what;
    std::vector<int> rows;  // where the pointer goes while the button is held
    int extraY;             // then this far below the last of them
    int barRow;
};

class ManagerDrag : public Manager, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ManagerDrag, TheBarFollowsAHeldButtonWithinTheRowsShown) {
    const DragCase& c = GetParam();
    WriteMainMenu({}, Programs(9));
    std::vector<std::vector<int>> seen;
    host.Move(rowX, RowY(c.rows.front())).Down();
    for (int row : c.rows) {
        // The short wait gives the manager time to follow before the bar is read; without it a row
        // could be skipped.
        host.Move(rowX, RowY(row)).Wait(0.05).Then([&](Machine&) { seen.push_back(BarRows()); });
    }
    // With nine programs the bar stays on row 9 even when the pointer is three rows lower. For the
    // shared line, row 4 is at 160 and 9 more gives 169, which is also 9 above row 5 at 178; the
    // bar goes to 5.
    if (c.extraY) host.Move(rowX, RowY(c.rows.back()) + c.extraY);
    host.Up().Move(outside.x, outside.y);
    Run();
    ASSERT_EQ(seen.size(), c.rows.size());
    for (size_t k = 0; k < c.rows.size(); ++k)
        EXPECT_EQ(seen[k], std::vector<int>{c.rows[k]}) << c.what;
    EXPECT_EQ(BarRows(), std::vector<int>{c.barRow}) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Drags, ManagerDrag,
    ::testing::Values(DragCase{"row 3 down to row 7", {3, 4, 5, 6, 7}, 0, 7},
                      DragCase{"past the last row shown", {7, 8, 9}, 18 * 3, 9},
                      DragCase{"below the list box", {9}, 200, 9},
                      // a y on the line two rows share belongs to the lower one
                      DragCase{"the shared line", {4}, 9, 5}),
    [](const auto& info) { return CaseName(info.param.what, info.index); });

TEST_F(Manager, AMovedWindowTakesItsListAndItsHitAreasAlong) {
    WriteMainMenu({}, Programs(4));
    // Takes the window above its list and drags it 20 pixels right and 20 down.
    host.Move(300, windowY - 300).Down().Move(320, windowY - 280).Wait(0.1).Up();
    // Clicks where row 3 is after the move; hit areas left behind would select another row or
    // none.
    host.Click(rowX + 20, RowY(3) + 20).Move(outside.x, outside.y);
    Run();
    ASSERT_EQ(state.windowX, windowX + 20);
    ASSERT_EQ(state.windowY, windowY + 20);
    std::vector<int> bar;
    // BarRows reads the usual place, so the moved rows are searched here with 20 added both ways.
    for (int row = 1; row <= 15; ++row) {
        if (GetPixel(windowX + 20 + 282, RowY(row) + 20) == 1) bar.push_back(row);
    }
    EXPECT_EQ(bar, std::vector<int>{3});
}

// -------------------------------------------------------------- walking the tree

TEST_F(Manager, OpensGroupsAndGoesUpOneLevelAtATime) {
    WriteMainMenu(Groups(2), Programs(1));
    WriteGroup("11\\", "G1", {{"SUB", "", "11\\21\\"}}, Programs(2, "A"));
    WriteGroup("11\\21\\", "SUB", {}, Programs(1, "S"));
    WriteGroup("12\\", "G2", {}, {});
    struct Seen {
        std::string path;
        int depth;
        std::vector<int> bar;
    };
    std::vector<Seen> seen;
    // Queues a snapshot of path, depth and bar. It is taken during Run, not here, so seen fills up
    // in the order of the notes.
    auto note = [&] {
        host.Wait(0.1).Then([&](Machine&) {
            seen.push_back({state.groupPath, state.groupDepth, BarRows()});
        });
    };
    ClickRow(2);
    Click(upButton);  // at the main menu: nothing changes, the bar stays
    note();
    ClickRow(1);
    Click(openButton);
    note();
    // The group lists SUB, A1 and A2, so row 3 is a program and Open must refuse it with a
    // message.
    ClickRow(3);  // A2
    Click(openButton);
    Answer("<Enter>");  // "Vous devez d'abord sélectionner un groupe"
    note();
    ClickRow(1);
    Click(openButton);
    note();
    Click(upButton);
    note();
    Click(upButton);
    note();
    Run();
    // Stops the test if a note was not reached, since the lines below index the list directly.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].path, "");
    EXPECT_EQ(seen[0].bar, std::vector<int>{2});
    EXPECT_EQ(seen[1].path, "11\\");
    EXPECT_EQ(seen[1].depth, 1);
    EXPECT_EQ(seen[1].bar, std::vector<int>{1});
    EXPECT_EQ(seen[2].path, "11\\");
    EXPECT_EQ(seen[2].bar, std::vector<int>{3});
    // The refused Open is the only message of this run, so its result is still there at the end.
    EXPECT_EQ(state.messageResult, -2);
    EXPECT_EQ(seen[3].path, "11\\21\\");
    EXPECT_EQ(seen[3].depth, 2);
    EXPECT_EQ(seen[4].path, "11\\");
    EXPECT_EQ(seen[4].depth, 1);
    EXPECT_EQ(seen[4].bar, std::vector<int>{1});
    EXPECT_EQ(seen[5].path, "");
    EXPECT_EQ(seen[5].depth, 0);
    EXPECT_EQ(state.groupCount, 2);
}

TEST_F(Manager, AGroupWhoseFileCannotBeReadIsNotEntered) {
    WriteMainMenu(Groups(2), {});
    WriteGroup("11\\", "G1", {}, Programs(2));
    ClickRow(2);  // G2 has no directory at all
    Click(openButton);
    Answer("<Enter>");
    Run();
    // Path, depth and list must still be those of the main menu: a group counts as entered only
    // once its file has been read. The bar stays on G2.
    EXPECT_EQ(state.groupPath, "");
    EXPECT_EQ(state.groupDepth, 0);
    EXPECT_EQ(state.groupCount, 2);
    EXPECT_EQ(state.messageResult, -2);
    EXPECT_EQ(BarRows(), std::vector<int>{2});
}

// -------------------------------------------------------------- edit, delete, favourites

TEST_F(Manager, EditInAScrolledListWritesTheEntryAndReturnsToTheTop) {
    WriteMainMenu({}, Programs(20));
    // More steps than needed, so that P20 is surely selected. It then stands in row 15 but is
    // entry 20, which catches an edit that takes the row for the entry.
    ClickTimes(arrowDown, 25);
    Click(editButton);
    // X is added to the name P20, which is stored as P20x; the two further <Enter> keep the
    // location and accept the start directory.
    host.Wait(0.2).Key("X<Enter>").Wait(0.1).Key("<Enter>").Wait(0.1).Key("<Enter>").Wait(0.2);
    std::vector<int> bar;
    host.Then([&](Machine&) { bar = BarRows(); });
    Click(favouriteButton);  // reads back which entry is selected now
    Run();
    EXPECT_EQ(bar, std::vector<int>{1});
    const std::string menu = Get("init.cfg");
    // P19 directly before the edited entry shows that the right one was changed and that its
    // neighbour is intact.
    EXPECT_NE(menu.find("P19\r\nP19.EXE\r\n\r\nP20x\r\nP20.EXE\r\n"), std::string::npos) << menu;
    ASSERT_EQ(state.favouriteCount, 1);
    // The list is back at its top, so the probe finds P1 and not the entry just edited.
    EXPECT_EQ(state.favourites[1].name, "P1");
    EXPECT_EQ(state.itemAction, 0);
}

struct DeleteCase {
    const char* what;
    int row;
    std::string answers;  // keys typed into the message boxes, one box each
    bool deleted;
};

class ManagerDelete : public Manager, public ::testing::WithParamInterface<DeleteCase> {
protected:
    // G1 holds programs only, G2 a sub-group; then P1 and P2.
    void SetUp() override {
        // Must come first: it creates the drive that the menu files are written to.
        Manager::SetUp();
        WriteMainMenu(Groups(2), Programs(2));
        WriteGroup("11\\", "G1", {}, Programs(2, "A"));
        WriteGroup("12\\", "G2", {{"SUB", "", "12\\21\\"}}, {});
        WriteGroup("12\\21\\", "SUB", {}, {});
    }
};

TEST_P(ManagerDelete, AsksFirstAndChangesTheFilesOnlyWhenAllowed) {
    const DeleteCase& c = GetParam();
    const std::string before = Get("init.cfg");
    ClickRow(c.row);
    Click(deleteButton);
    // One character answers one box. In "O\r" the O confirms the deletion and the return closes
    // the refusal that follows.
    for (char key : c.answers) Answer(std::string(1, key));
    std::vector<int> bar;
    host.Wait(0.1).Then([&](Machine&) { bar = BarRows(); });
    Run();
    const std::string after = Get("init.cfg");
    if (!c.deleted) {
        EXPECT_EQ(after, before) << c.what;
        EXPECT_TRUE(fs::exists(HostPath("11\\dirinfo.cfg")));
        EXPECT_TRUE(fs::exists(HostPath("12\\dirinfo.cfg")));
        // After a refusal the bar stays where it was; after a deletion it goes to the first row.
        EXPECT_EQ(bar, std::vector<int>{c.row}) << c.what;
        EXPECT_EQ(state.groupCount + state.programCount, 4) << c.what;
        return;
    }
    EXPECT_EQ(bar, std::vector<int>{1}) << c.what;
    EXPECT_EQ(state.groupCount + state.programCount, 3) << c.what;
    if (c.row == 1) {
        EXPECT_FALSE(fs::exists(HostPath("11"))) << c.what;
        // The path of the deleted group is now the one free path, ready for a new group.
        EXPECT_EQ(Get("Libre.mnu"), "1\r\n11\\\r\n");
        EXPECT_EQ(after.find("G1\r\n"), std::string::npos) << after;
    } else {
        // Row 4 is P2, after two groups and P1. P1 must still be there, so that one entry and no
        // more was removed.
        EXPECT_EQ(after.find("P2\r\n"), std::string::npos) << after;
        EXPECT_NE(after.find("P1\r\n"), std::string::npos) << after;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ManagerDelete,
                         ::testing::Values(DeleteCase{"a program, declined", 4, "N", false},
                                           DeleteCase{"a program, confirmed", 4, "O", true},
                                           DeleteCase{"a group of programs only", 1, "O", true},
                                           // "Sous-groupe(s) existant(s)"
                                           DeleteCase{"a group with a sub-group", 2, "O\r", false}),
                         [](const auto& info) { return CaseName(info.param.what, info.index); });

// What such a group holds is not known, so nothing of it is removed.
TEST_F(Manager, AGroupWhoseFileCannotBeReadIsNotDeleted) {
    WriteMainMenu(Groups(1), Programs(1));
    // Creates the folder without a dirinfo.cfg, unlike the next test, where the folder itself is
    // absent.
    fs::create_directories(HostPath("11\\"));
    const std::string before = Get("init.cfg");
    ClickRow(1);
    Click(deleteButton);
    Answer("O");
    int boxWidth = 0;
    // Queued between the two answers, while the refusal is on the screen, because the width in
    // state is that of the window open at the time.
    host.Then([&](Machine&) { boxWidth = state.windowWidth; });
    Answer("<Enter>");
    Run();
    EXPECT_EQ(state.messageResult, -2);
    // The box gives the cause, not "Sous-groupe(s) existant(s)".
    EXPECT_GT(boxWidth, 0);
    // A box is as wide as its text plus 65 here, so the width tells which of the two messages was
    // shown without reading the pixels.
    EXPECT_NE(boxWidth, MeasureLargeText("Sous-groupe(s) existant(s)") + 65);
    EXPECT_EQ(Get("init.cfg"), before);
    EXPECT_EQ(Get("Libre.mnu"), "0\r\n");
    EXPECT_TRUE(fs::exists(HostPath("11")));
    EXPECT_EQ(state.groupCount, 1);
}

// A missing folder holds nothing: the manager deletes such a group as the
// right-click menu does.
TEST_F(Manager, AGroupWhoseFolderIsMissingIsDeleted) {
    WriteMainMenu(Groups(1), Programs(1));
    ClickRow(1);
    Click(deleteButton);
    Answer("O");
    Run();
    EXPECT_EQ(Get("init.cfg").find("G1\r\n"), std::string::npos) << Get("init.cfg");
    // The path is freed even though there was no folder to remove, so a new group can use it
    // again.
    EXPECT_EQ(Get("Libre.mnu"), "1\r\n11\\\r\n");
    EXPECT_EQ(state.groupCount, 0);
    EXPECT_EQ(state.programCount, 1);
}

TEST_F(Manager, AnEmptyLevelRefusesFavouritesEditAndDelete) {
    WriteMainMenu({}, {});
    const std::string before = Get("init.cfg");
    std::vector<int> results;
    auto note = [&] {
        host.Then([&](Machine&) {
            results.push_back(state.messageResult);
            // Cleared after each box; otherwise a button that showed none would seem to give the
            // -2 of the one before.
            state.messageResult = 0;
        });
    };
    for (Point button : {favouriteButton, editButton, deleteButton}) {
        Click(button);
        Answer("<Enter>");
        note();
    }
    Run();
    EXPECT_EQ(results, (std::vector<int>{-2, -2, -2}));
    EXPECT_EQ(Get("init.cfg"), before);
    EXPECT_EQ(state.itemAction, 0);
}

// The empty-level text is centred in the list box in colour 7.
int EmptyTextWidth() {
    // Starts with the bounds the wrong way round. If no pixel of colour 7 is found, right stays at
    // -1 and the width is 0.
    int left = screenWidth, right = -1;
    for (int y = windowY - 270; y <= windowY - 10; ++y) {
        for (int x = windowX + 10; x <= windowX + 280; ++x) {
            if (GetPixel(x, y) != 7) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return right < 0 ? 0 : right - left + 1;
}

TEST_F(Manager, AnEmptyLevelSaysWhichLevelIsEmpty) {
    WriteMainMenu({}, {});
    Run();
    const int mainMenuText = EmptyTextWidth();
    // The scan sees inked pixels only, so the measured text may differ from it by a pixel or two.
    EXPECT_NEAR(mainMenuText, MeasureLargeText("Menu principal vide"), 2);

    // The first run has used up its script, so the second part needs a new host and the whole
    // setup again, on a fresh drive.
    host = ScriptedHost();
    SetUp();
    WriteMainMenu(Groups(1), {});
    WriteGroup("11\\", "G1", {}, {});
    // No row is clicked first: the bar starts on row 1, which is G1.
    Click(openButton);
    Run();
    ASSERT_EQ(state.groupPath, "11\\");
    EXPECT_NEAR(EmptyTextWidth(), MeasureLargeText("Groupe vide"), 2);
    // The two texts differ in width, so a level showing the other's text would be noticed.
    EXPECT_NE(EmptyTextWidth(), mainMenuText);
}

TEST_F(Manager, FavouritesTakeAProgramFromInsideAGroupAndRefuseAGroup) {
    WriteMainMenu(Groups(1), Programs(1));
    WriteGroup("11\\", "G1", {{"SUB", "", "11\\21\\"}}, {{"Inner", "C:\\IN\\IN.EXE", "C:\\IN"}});
    WriteGroup("11\\21\\", "SUB", {}, {});
    ClickRow(1);
    Click(openButton);
    // The bar is on SUB after entering, so this is refused. The box has to be closed before the
    // next row can be clicked.
    Click(favouriteButton);  // SUB: "Impossible d'ajouter un groupe"
    Answer("<Enter>");
    ClickRow(2);
    Click(favouriteButton);
    Run();
    EXPECT_EQ(state.groupPath, "11\\");
    EXPECT_EQ(state.itemAction, 0);
    ASSERT_EQ(state.favouriteCount, 1);
    EXPECT_EQ(state.favourites[1].name, "Inner");
    EXPECT_EQ(state.favourites[1].location, "C:\\IN\\IN.EXE");
    EXPECT_EQ(state.favourites[1].startDir, "C:\\IN");
    // The start of this text is the favourites count and its end the closing 0, so Inner is in the
    // favourites of the main file although the manager was inside 11\.
    EXPECT_NE(Get("init.cfg").find("1\r\nInner\r\nC:\\IN\\IN.EXE\r\nC:\\IN\r\n0\r\n"),
              std::string::npos);
    // The group's list is shown again with the bar still on the program that was added.
    EXPECT_EQ(BarRows(), std::vector<int>{2});
}

// -------------------------------------------------------------- keyboard

class ManagerKeys : public Manager, public ::testing::WithParamInterface<Point> {};

TEST_P(ManagerKeys, ArrowsEnterBackspaceAndEscapeDriveTheManager) {
    // Either over the list, on row 12, which no level here fills, or off the window. A pointer at
    // rest must not pull the bar away from where the keys put it.
    Point pointer = GetParam();
    WriteMainMenu(Groups(2), Programs(1));
    WriteGroup("11\\", "G1", {}, Programs(2, "A"));
    WriteGroup("12\\", "G2", {}, Programs(4, "B"));
    struct Seen {
        std::string path;
        std::vector<int> bar;
    };
    std::vector<Seen> seen;
    auto note = [&] {
        host.Wait(0.1).Then([&](Machine&) { seen.push_back({state.groupPath, BarRows()}); });
    };
    host.Move(pointer.x, pointer.y);
    // From row 1 two steps reach the last of the three entries; the other two must have no effect.
    host.Key("<Down><Down><Down><Down>");  // stops on the third and last entry
    note();
    host.Key("<Up>");
    note();
    // The bar is on row 2, so this opens G2. Its list starts with the bar on row 1 again.
    host.Key("<Enter>");
    note();
    host.Key("<Down>");
    note();
    host.Key("<Backspace>");
    note();
    host.Key("<Esc>");
    Resume resume = Run();
    // Without this check the result below could be the filler from a script that ran out.
    ASSERT_FALSE(stillOpen);
    EXPECT_EQ(resume, Resume::itemList);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].bar, std::vector<int>{3});
    EXPECT_EQ(seen[1].bar, std::vector<int>{2});
    EXPECT_EQ(seen[2].path, "12\\");
    EXPECT_EQ(seen[2].bar, std::vector<int>{1});
    EXPECT_EQ(seen[3].bar, std::vector<int>{2});
    EXPECT_EQ(seen[4].path, "");
}

INSTANTIATE_TEST_SUITE_P(Pointer, ManagerKeys, ::testing::Values(Point{rowX, RowY(12)}, outside));

// -------------------------------------------------------------- opening and leaving

int mainScreenDraws = 0;
// Stands in for the main screen's drawing, so that the test can count the calls.
void CountMainScreenDraw() { ++mainScreenDraws; }

TEST_F(Manager, StartsAtTheMainMenuAndLeavesThereWithTheHistoryEmptied) {
    WriteMainMenu(Groups(2), {});
    WriteGroup("11\\", "G1", {}, Programs(2, "A"));
    WriteGroup("12\\", "G2", {}, {});
    // The main screen shows G1, reached through the history.
    state.groupPath = "11\\";
    state.groupDepth = 1;
    state.groupNamePath = "G1\\";
    // Two levels visited besides the main menu, which is entry 0 of both lists; leaving must cut
    // the path list back to that one entry.
    state.historyCount = 2;
    state.historyPos = 1;
    state.historyPath = {"", "11\\", "12\\"};
    state.historyName = {"", "G1\\", "G2\\"};
    for (int y = 0; y < screenHeight; ++y) {
        // Gives neighbouring areas different colours, so that a part of the screen not restored,
        // or restored in the wrong place, would show.
        for (int x = 0; x < screenWidth; ++x) SetPixel(x, y, (x / 3 + y / 2) % 16);
    }
    // A copy, taken before the window opens, to compare with the screen after it has closed.
    const auto before = Pc().vga.pixels;
    mainScreenDraws = 0;
    state.drawMainScreen = CountMainScreenDraw;
    std::string pathAtStart;
    int groupsAtStart = -1;
    host.Wait(0.1).Then([&](Machine&) {
        // Noted before any click: the manager must already have moved from G1 to the main menu by
        // then.
        pathAtStart = state.groupPath;
        groupsAtStart = state.groupCount;
    });
    ClickRow(1);
    Click(openButton);
    // OK is pressed inside G1, yet the manager must leave with the main menu loaded and not the
    // group.
    Click(okButton);
    Resume resume = Run();
    ASSERT_FALSE(stillOpen);
    EXPECT_EQ(resume, Resume::itemList);
    EXPECT_EQ(pathAtStart, "");
    EXPECT_EQ(groupsAtStart, 2);
    EXPECT_EQ(state.groupPath, "");
    EXPECT_EQ(state.groupDepth, 0);
    EXPECT_EQ(state.groupNamePath, "");
    EXPECT_EQ(state.groupCount, 2);
    EXPECT_EQ(state.historyCount, 0);
    EXPECT_EQ(state.historyPos, 0);
    EXPECT_EQ(state.historyPath.size(), 1u);
    EXPECT_EQ(mainScreenDraws, 1);
    EXPECT_TRUE(Pc().vga.pixels == before);  // the screen behind the window is back
}

TEST_F(Manager, AnUnreadableMainMenuLeavesTheShownLevelAlone) {
    WriteMainMenu(Groups(1), {});
    WriteGroup("11\\", "G1", {}, Programs(2, "A"));
    state.groupPath = "11\\";
    state.groupDepth = 1;
    state.historyCount = 1;
    state.historyPos = 1;
    // Replaces the menu written above with one whose group count is no number, so reading it fails
    // at the second line.
    Put("init.cfg", "C:\\orvane\r\nnot a count\r\n");
    // Closes the error message; with that the manager returns by itself, without opening its list.
    host.Wait(0.2).Key("<Enter>");
    Resume resume = Run();
    ASSERT_FALSE(stillOpen);
    // goOn leaves the main screen as it is, and the history is kept too, unlike after a normal
    // visit.
    EXPECT_EQ(resume, Resume::goOn);
    EXPECT_EQ(state.groupPath, "11\\");
    // Two programs, A1 and A2: the lists belong to the level shown, not to what was read from the
    // broken main menu.
    EXPECT_EQ(state.programCount, 2);
    EXPECT_EQ(state.historyCount, 1);
}

}  // namespace
