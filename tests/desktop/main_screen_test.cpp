// The fixed decoration of the main screen, the path indicator and the two
// columns of items, probed pixel by pixel.

#include "desktop/main_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "desktop/item_layout.h"
#include "desktop_fixture.h"
#include "display/drawing_data.h"
#include "widgets/frame.h"

namespace {

struct Probe {
    const char* what;
    int x, y;
    int plainColour;      // appearance 0
    int alternateColour;  // appearance 1
};

// Colours a pixel must have on an empty main menu. Separators are light cyan
// over blue, or dark grey over white in the alternate scheme.
const Probe probes[] = {
    {"left panel interior", 50, 300, 3, 7},
    {"panel shadow, right of its box", 102, 200, 8, 8},
    {"black outline, right of the panel", 103, 200, 0, 0},
    {"first separator, upper", 50, 25, 11, 8},
    {"first separator, lower", 50, 26, 1, 15},
    {"second separator, upper", 5, 160, 11, 8},
    {"second separator, lower", 98, 161, 1, 15},
    {"third separator, upper", 70, 214, 11, 8},
    {"third separator, lower", 70, 215, 1, 15},
    {"item area interior", 250, 200, 9, 9},
    {"item area, second column", 500, 300, 9, 9},
    {"divider, left line top", 370, 2, 1, 1},
    {"divider, left line bottom", 370, 449, 1, 1},
    {"divider, right line", 371, 200, 11, 11},
    {"gap above the status bar", 300, 452, 0, 0},
    {"status bar left of the path field", 3, 467, 3, 7},
    {"path field interior", 300, 467, 3, 7},
    {"clock separator, left line", 588, 466, 11, 8},
    {"clock separator, right line", 589, 459, 1, 15},
    {"clock separator, right line end", 589, 474, 1, 15},
};

class MainScreenTest : public DesktopTest {
protected:
    void SetUp() override { drive = MakeDesktopDrive("drive", {}, {}); }

    void StartWithAppearance(int appearance) {
        Start(true);
        state.appearance = appearance;
        state.panelColour = appearance == 1 ? 7 : 3;
        state.separatorStyle = appearance == 1 ? 1 : 3;
    }

    static std::vector<uint8_t> Region(int left, int top, int right, int bottom) {
        std::vector<uint8_t> pixels;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) pixels.push_back(GetPixel(x, y));
        }
        return pixels;
    }

    static int CountColour(int colour, int left, int top, int right, int bottom) {
        int count = 0;
        for (uint8_t pixel : Region(left, top, right, bottom)) count += pixel == colour;
        return count;
    }

    // The status bar as drawn for this name path inside a group.
    std::vector<uint8_t> PathFieldShowing(const std::string& namePath) {
        state.groupPath = "1\\";
        state.groupNamePath = namePath;
        DrawMainScreen();
        return Region(5, 458, 634, 476);
    }
};

TEST_F(MainScreenTest, EveryRegionHasItsColoursInBothSchemes) {
    for (int appearance : {0, 1}) {
        StartWithAppearance(appearance);
        DrawLeftPanel();
        DrawMainScreen();
        for (const Probe& probe : probes) {
            int expected = appearance == 1 ? probe.alternateColour : probe.plainColour;
            EXPECT_EQ(GetPixel(probe.x, probe.y), expected)
                << probe.what << " at (" << probe.x << ", " << probe.y << "), appearance "
                << appearance;
        }
    }
}

TEST_F(MainScreenTest, LogoLettersHaveTheirOwnColours) {
    Start(true);
    DrawLeftPanel();
    EXPECT_GT(CountColour(1, 8, 5, 15, 20), 0) << "V in blue";
    EXPECT_GT(CountColour(9, 16, 5, 23, 20), 0) << "Y in light blue";
    EXPECT_GT(CountColour(11, 24, 5, 31, 20), 0) << "R in light cyan";
    EXPECT_GT(CountColour(0, 40, 5, 87, 20), 0) << "Orvane in black";
    EXPECT_EQ(CountColour(0, 8, 5, 31, 20), 0) << "the three letters keep their colours";
}

TEST_F(MainScreenTest, ClockBoxShowsTheTimeAndSetsLastClock) {
    Start(true);
    state.lastClock.clear();
    DrawMainScreen();
    EXPECT_EQ(state.lastClock, DosTimeText().substr(0, 5));
    EXPECT_GT(CountColour(4, 595, 461, 631, 473), 0) << "the time in red inside the box";
    EXPECT_EQ(CountColour(4, 560, 455, 594, 479), 0) << "nothing red left of the box";
}

TEST_F(MainScreenTest, DrawingLeavesThePointerAsItWas) {
    Start(true);
    MouseShow();
    int before = Pc().mouse.visibility;
    DrawMainScreen();
    DrawLeftPanel();
    EXPECT_EQ(Pc().mouse.visibility, before);
}

TEST_F(MainScreenTest, MainMenuReadsMenuPrincipalInBlue) {
    Start(true);
    state.groupPath.clear();
    state.groupNamePath = "Reste\\";  // stale: the main menu has no name path
    DrawMainScreen();
    EXPECT_EQ(state.groupNamePath, "");
    EXPECT_GT(CountColour(1, 28, 461, 300, 476), 0);
    EXPECT_EQ(CountColour(0, 28, 461, 300, 476), 0);
    std::vector<uint8_t> mainMenuPicture = Region(8, 457, 27, 476);

    state.groupPath = "1\\";
    state.groupNamePath = "Jeux\\";
    DrawMainScreen();
    EXPECT_GT(CountColour(0, 28, 461, 300, 476), 0) << "group names in black";
    EXPECT_EQ(CountColour(1, 28, 461, 300, 476), 0);
    EXPECT_NE(Region(8, 457, 27, 476), mainMenuPicture) << "the open-group picture instead";
}

TEST_F(MainScreenTest, LongNamePathsAreCutAfter95Characters) {
    Start(true);
    // Narrow letters, so that even the cut text fits the field.
    std::string names;
    while (names.size() < 96) names += "Il\\";
    std::string longest = names.substr(0, 96);
    std::string whole = names.substr(0, 95);
    ASSERT_LT(MeasureLargeText(whole + "..."), 550);

    EXPECT_EQ(PathFieldShowing(longest), PathFieldShowing(whole + "..."));
    EXPECT_NE(PathFieldShowing(whole), PathFieldShowing(whole + "...")) << "95 are shown whole";
    EXPECT_EQ(PathFieldShowing("  " + whole + " "), PathFieldShowing(whole)) << "blanks trimmed";
}

// The item columns are drawn by the first pass of the main loop.
class ItemColumnsTest : public MainScreenTest {
protected:
    // A fresh host each time, so that one test can draw several levels.
    void DrawLevel(const std::vector<FixtureGroup>& groups,
                   const std::vector<FixtureProgram>& programs,
                   const std::function<void()>& adjust = nullptr) {
        drive = MakeDesktopDrive("columns", groups, programs);
        host = ScriptedHost();
        host.Wait(0.2).Move(restSpot.x, restSpot.y);
        host.idleLimit = 0.3;
        Start(true);
        if (adjust) adjust();
        RunLoop();
    }

    // Anything but the item area's blue inside the box of slot n.
    static bool SlotDrawn(int n) {
        Spot spot = ItemSpot(n);
        int left = n <= 22 ? 109 : 376;
        int bottom = spot.y + 9;
        return CountColour(9, left, bottom - 18, left + 257, bottom) < 258 * 19;
    }
};

std::vector<FixtureProgram> Programs(int count) {
    std::vector<FixtureProgram> programs;
    for (int k = 1; k <= count; ++k) programs.push_back({"Prog " + std::to_string(k), "true", ""});
    return programs;
}

std::vector<FixtureGroup> Groups(int count) {
    std::vector<FixtureGroup> groups;
    for (int k = 1; k <= count; ++k) {
        groups.push_back({"GROUPE " + std::to_string(k), "", std::to_string(k) + "\\"});
    }
    return groups;
}

TEST_F(ItemColumnsTest, TwentyTwoEntriesFillTheFirstColumnOnly) {
    DrawLevel({}, Programs(22));
    EXPECT_TRUE(SlotDrawn(1));
    EXPECT_TRUE(SlotDrawn(22));
    EXPECT_FALSE(SlotDrawn(23));
    EXPECT_EQ(CountColour(9, 376, 3, 633, 449), 258 * 447) << "the second column is empty";
}

TEST_F(ItemColumnsTest, TheTwentyThirdStartsTheSecondColumnAtTheTop) {
    struct Level {
        const char* what;
        int groups, programs;
    };
    for (Level level : {Level{"programs", 0, 23}, Level{"a program after groups", 22, 1},
                        Level{"a group", 23, 0}}) {
        DrawLevel(Groups(level.groups), Programs(level.programs));
        EXPECT_TRUE(SlotDrawn(23)) << level.what;
        EXPECT_FALSE(SlotDrawn(24)) << level.what;
    }
}

TEST_F(ItemColumnsTest, AnEmptyLevelShowsOnlyTheItemArea) {
    DrawLevel({}, {});
    EXPECT_EQ(CountColour(9, 106, 3, 368, 449), 263 * 447);
}

// Names right of the picture: a group's in white, a program's in light grey;
// only the group picture has yellow in it.
TEST_F(ItemColumnsTest, GroupsAndProgramsHaveTheirOwnLooks) {
    DrawLevel({{"GROUPE", "", "1\\"}}, {{"Prog", "true", ""}});
    EXPECT_GT(CountColour(15, 130, 7, 365, 25), 0) << "the group's name";
    EXPECT_EQ(CountColour(7, 130, 7, 365, 25), 0);
    EXPECT_GT(CountColour(7, 130, 27, 365, 45), 0) << "the program's name";
    EXPECT_EQ(CountColour(15, 130, 27, 365, 45), 0);
    EXPECT_GT(CountColour(14, 105, 7, 129, 25), 0) << "the group picture";
    EXPECT_EQ(CountColour(14, 105, 27, 129, 45), 0) << "the program picture";
}

// Resting on an item shows its tooltip: a group's comment, a program's
// location; an empty one shows none.
TEST_F(ItemColumnsTest, AGroupShowsItsCommentAProgramItsLocation) {
    struct Case {
        const char* comment;
        const char* location;
    };
    for (Case c : {Case{"Les jeux", ""}, Case{"", "true"}}) {
        drive =
            MakeDesktopDrive("tips", {{"GROUPE", c.comment, "1\\"}}, {{"Prog", c.location, ""}});
        host = ScriptedHost();
        bool groupTip = false, programTip = false;
        host.Wait(0.2).Move(ItemSpot(1).x, ItemSpot(1).y).Wait(0.8);
        host.Then([&](Machine&) { groupTip = !state.tooltipSave.empty(); });
        host.Move(restSpot.x, restSpot.y).Wait(0.3).Move(ItemSpot(2).x, ItemSpot(2).y).Wait(0.8);
        host.Then([&](Machine&) { programTip = !state.tooltipSave.empty(); });
        host.Move(restSpot.x, restSpot.y).Wait(0.3);
        host.idleLimit = 0.3;
        Start(true);
        RunLoop();
        EXPECT_EQ(groupTip, *c.comment != 0) << "comment \"" << c.comment << "\"";
        EXPECT_EQ(programTip, *c.location != 0) << "location \"" << c.location << "\"";
    }
}

// Only a file edited by hand holds more than 44: the first 44 are shown and
// none is drawn over another.
TEST_F(ItemColumnsTest, MoreThanFortyFourShowTheFirstFortyFour) {
    DrawLevel(Groups(44), {});
    std::vector<uint8_t> fortyFour = Region(104, 0, 639, 451);

    DrawLevel(Groups(44), {}, [] {
        state.programs = {ProgramEntry{}, {"Cach\x82", "true", ""}, {"Aussi", "true", ""}};
        state.programCount = 2;
    });
    EXPECT_EQ(Region(104, 0, 639, 451), fortyFour);
}

// Slot `slot` of the icon store becomes a square of that side, opaque
// throughout.
void IconOfSide(int slot, int side) {
    auto& icon = Drawing().iconStore[slot];
    icon[0][0] = static_cast<int16_t>(side);
    for (int column = 1; column <= side; ++column) {
        for (int row = 1; row <= side; ++row) icon[column][row] = 4;
    }
    DrawingDataChanged();
}

// An item's first drawing leaves out its erase while its slot is still as
// the main screen cleared it. A pixel put straight into slot 2, unseen by
// the drawing count, shows whether slot 2 was trusted: it survives only a
// drawing that left the erase out.
class ClearedSlotsTest : public MainScreenTest {
protected:
    static constexpr int trapX = 300;
    static int TrapY() { return ItemY(2) - 2; }

    static void SetTrap() { Pc().vga.pixels[TrapY() * screenWidth + trapX] = 4; }
    static bool TrapSurvived() { return GetPixel(trapX, TrapY()) == 4; }

    static ItemLook Look(const std::string& caption, int picture = programPicture) {
        return {caption, 7, 10, picture, ""};
    }
};

TEST_F(ClearedSlotsTest, OnlyASlotNothingCouldHaveReachedIsLeftUnerased) {
    struct Case {
        const char* what;
        std::function<void()> before;  // between the main screen and item 2
        bool trusted;
    };
    const std::string reachingTheRightColumn(60, 'W');
    const Case cases[] = {
        {"item 1 drawn, nothing else", [] { DrawFirstItemLook(1, Look("Prog 1")); }, true},
        {"a drawing between",
         [] {
             DrawFirstItemLook(1, Look("Prog 1"));
             SetPixel(0, 0, GetPixel(0, 0));
         },
         false},
        {"item 1's caption reaching the right column",
         [&] { DrawFirstItemLook(1, Look(reachingTheRightColumn)); }, false},
        {"item 1's picture taller than its slot",
         [] {
             IconOfSide(programPicture, 18);
             DrawFirstItemLook(1, Look("Prog 1"));
         },
         false},
        {"item 1 not drawn first", [] {}, false},
    };
    for (const Case& c : cases) {
        Start(true);
        DrawMainScreen();
        c.before();
        SetTrap();
        DrawFirstItemLook(2, Look("Prog 2"));
        EXPECT_EQ(TrapSurvived(), c.trusted) << c.what;
    }
}

// Every level the loop draws looks, at every moment, as it does when no
// slot is trusted and the whole main screen is drawn again: a host that
// counts a change at every poll, and ends the screen's watch, keeps every
// slot from being trusted and the frame from being kept.
class ChangeAtEveryPoll : public ScriptedHost {
public:
    void Poll(Machine& pc) noexcept override {
        ScriptedHost::Poll(pc);
        ++pc.vga.generation;
        pc.vga.watch.holding = false;
    }
};

class LevelDrawingTest : public MainScreenTest {
protected:
    using Frames = std::vector<std::vector<uint8_t>>;

    // Into group 1 and back up, the item area and its outer ring taken
    // every 2 ms meanwhile; `disturb` draws before each click.
    Frames Watch(ScriptedHost& watched, const std::function<void()>& adjust,
                 const std::function<void()>& disturb) {
        Frames frames;
        auto take = [&](Machine&) { frames.push_back(Region(103, 0, 639, 451)); };
        watched.Wait(0.2);
        for (Spot spot : {ItemSpot(1), upSpot}) {
            if (disturb) watched.Wait(0.01).Then([&](Machine&) { disturb(); });
            watched.Click(spot.x, spot.y);
            for (int k = 0; k < 40; ++k) watched.Wait(0.002).Then(take);
            watched.Move(restSpot.x, restSpot.y).Wait(0.1).Then(take);
        }
        watched.idleLimit = 0.1;
        StartOn(watched, true);
        if (adjust) adjust();
        RunLoop();
        return frames;
    }
};

TEST_F(LevelDrawingTest, LooksAsIfEveryItemHadErasedItsSlot) {
    struct Case {
        const char* what;
        std::vector<FixtureProgram> inGroup;
        std::function<void()> adjust;
        std::function<void()> disturb;
    };
    std::vector<FixtureProgram> full;
    for (int k = 1; k <= 44; ++k) full.push_back({"Prog " + std::to_string(k), "", ""});
    std::vector<FixtureProgram> reaching = full;
    reaching[2].name = std::string(60, 'W');
    const Case cases[] = {
        {"44 items over 44", full, nullptr, nullptr},
        {"a caption reaching the right column", reaching, nullptr, nullptr},
        {"pictures taller than their slots", full, [] { IconOfSide(programPicture, 20); }, nullptr},
        // What is drawn over the frame or the rule between two levels, or
        // under the frame's corner where its ring takes its colour.
        {"a box over the rule", full, nullptr, [] { FillBox(360, 100, 380, 120, 4); }},
        {"a box over the frame's edge", full, nullptr, [] { FillBox(630, 300, 639, 310, 4); }},
        {"a line across the top", full, nullptr, [] { DrawLine(200, 0, 500, 0, 14); }},
        {"the ring's colour changed", full, nullptr, [] { SetPixel(104, 452, 5); }},
        {"a box inside a column", full, nullptr, [] { FillBox(200, 100, 300, 200, 4); }},
    };
    for (const Case& c : cases) {
        std::vector<FixtureProgram> mainMenu(full.begin(), full.end() - 1);
        drive = MakeDesktopDrive("levels", {{"GROUPE", "", "1\\"}}, mainMenu);
        WriteFixtureGroup(drive, "1\\", "GROUPE", {}, c.inGroup);
        ScriptedHost trusting;
        Frames seen = Watch(trusting, c.adjust, c.disturb);
        ChangeAtEveryPoll distrusting;
        Frames expected = Watch(distrusting, c.adjust, c.disturb);
        ASSERT_EQ(seen.size(), expected.size()) << c.what;
        for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k], expected[k]) << c.what << k;
        EXPECT_NE(expected.front(), expected.back()) << c.what << ": the level changed";
    }
}

}  // namespace
