// The keyboard on the main screen, through the whole program: the arrows
// light an item exactly as the pointer does, Enter opens and runs, Backspace
// goes up and Escape home, keys arrive with the pointer resting on an item,
// Tab and Enter open a panel menu whose rows the arrows choose, and Escape
// closes menus, the About box, the quit question (as NON) and the browser,
// with the pointer resting on one of their buttons or title bar too.

#include <gtest/gtest.h>

#include <filesystem>

#include "desktop_fixture.h"
#include "support/case_name.h"

namespace fs = std::filesystem;

namespace {

// Leaves the pointer at (636, 300), off the items and the panel, so the first shot shows nothing
// lit.
const std::string start = "wait 2\nmove 636 300\nwait 0.2\n";

std::string MoveTo(Spot spot) {
    return "move " + std::to_string(spot.x) + " " + std::to_string(spot.y) + "\n";
}
// The pointer stays where the test left it, because several tests photograph a hover look or a
// pointer resting on a button. A test that wants it out of the way moves it first.
std::string Shot(const std::string& path) { return "wait 0.3\nshot " + path + "\n"; }

struct Area {
    int left, top, right, bottom;  // inclusive
};
constexpr Area pathField{5, 458, 634, 476};
// The strip around item n, 258 columns by 19 rows, measured from the spot where the pointer would
// click it. Comparing strips shows which single item changed its look.
Area ItemArea(int n) {
    Spot spot = ItemSpot(n);
    return {spot.x - 91, spot.y - 9, spot.x + 166, spot.y + 9};
}

// Counts the pixels that differ inside the area, its last row and column included, so {5, 458,
// 634, 476} covers 630 by 19 pixels. The area must lie within both pictures.
int Differences(const PngImage& a, const PngImage& b, Area area) {
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) count += a.at(x, y) != b.at(x, y);
    }
    return count;
}
int Differences(const PngImage& a, const PngImage& b) {
    return Differences(a, b, {0, 0, 639, 479});
}

// Runs the real program and looks at its pictures afterwards. The script writes the shots into
// `out`, At gives the path to put in the script, and Png reads the same name back once the run has
// ended.
class KeyboardFromOutside : public ::testing::Test {
protected:
    std::string out = MakeScratchDir("out");
    PngImage Png(const std::string& name) { return ReadPng(out + "/" + name); }
    std::string At(const std::string& name) { return out + "/" + name; }
};

// One group and 24 programs make 25 items, enough to need a second column. Down, Down, Down, Up
// goes to items 1, 2, 3 and back to 2, so item 3 has been lit and must look untouched again. After
// the three Ups the light has to be on item 1, since Right must then reach item 23, 22 places
// further on, and Left must come back.
TEST_F(KeyboardFromOutside, ArrowsLightAnItemAsThePointerDoes) {
    std::vector<FixtureProgram> programs;
    for (int k = 1; k <= 24; ++k) programs.push_back({"Prog " + std::to_string(k), "true", ""});
    std::string drive = MakeDesktopDrive("drive", {{"JEUX", "", "1\\"}}, programs);
    RunResult run =
        RunOrvane({"--drive", "C=" + drive},
                  start + Shot(At("idle.png")) + "key <Down><Down><Down><Up>\n" +
                      Shot(At("keys.png")) + MoveTo(ItemSpot(2)) + Shot(At("pointer.png")) +
                      MoveTo(restSpot) + "wait 0.3\nkey <Up><Up><Up><Right>\n" +
                      Shot(At("right.png")) + "key <Left>\n" + Shot(At("left.png")));
    ASSERT_EQ(run.status, 0) << run.err;
    PngImage idle = Png("idle.png"), keys = Png("keys.png"), pointer = Png("pointer.png");
    EXPECT_GT(Differences(idle, keys, ItemArea(2)), 100) << "item 2 is lit";
    // One shot has the light from the keys with the pointer far away, the other has the pointer on
    // the item itself. They must agree to the last pixel.
    EXPECT_EQ(Differences(keys, pointer, ItemArea(2)), 0) << "in the pointer's hover look";
    EXPECT_EQ(Differences(idle, keys, ItemArea(1)), 0);
    EXPECT_EQ(Differences(idle, keys, ItemArea(3)), 0) << "the moved-off item is put back";
    PngImage right = Png("right.png"), left = Png("left.png");
    EXPECT_GT(Differences(idle, right, ItemArea(23)), 100) << "Right: the other column";
    EXPECT_EQ(Differences(idle, right, ItemArea(1)), 0);
    EXPECT_EQ(Differences(idle, left, ItemArea(23)), 0) << "Left: back at item 1";
    EXPECT_GT(Differences(idle, left, ItemArea(1)), 100);
}

// The first run opens both groups with the mouse and supplies the reference pictures; the second
// goes the same way with keys. The last Down, Down, Enter happens after Escape: item 2 of the main
// menu is Marque, item 1 being the group JEUX. The x then ends the wait after the program.
TEST_F(KeyboardFromOutside, EnterOpensAndRunsBackspaceGoesUpEscapeGoesHome) {
    std::string drive =
        MakeDesktopDrive("drive", {{"JEUX", "", "1\\"}}, {{"Marque", "touch marque.txt", ""}});
    WriteFixtureGroup(drive, "1\\", "JEUX", {{"ACTION", "", "1\\1\\"}}, {});
    WriteFixtureGroup(drive, "1\\1\\", "ACTION", {}, {{"Trace", "touch trace.txt", ""}});
    RunResult byMouse = RunOrvane({"--drive", "C=" + drive},
                                  start + Shot(At("home.png")) + "click 200 16\n" +
                                      MoveTo(restSpot) + Shot(At("jeux.png")) + "click 200 16\n" +
                                      MoveTo(restSpot) + Shot(At("action.png")));
    ASSERT_EQ(byMouse.status, 0) << byMouse.err;
    RunResult byKeys =
        RunOrvane({"--drive", "C=" + drive},
                  start + "key <Down><Enter>\nwait 0.3\nkey <Down><Enter>\n" +
                      Shot(At("kaction.png")) + "key <Backspace>\n" + Shot(At("kjeux.png")) +
                      "key <Down><Enter>\nwait 0.3\n" + "key <Esc>\n" + Shot(At("khome.png")) +
                      "key <Down><Down><Enter>\nwait 0.5\nkey x\n" + "wait 0.5\n");
    ASSERT_EQ(byKeys.status, 0) << byKeys.err;
    EXPECT_EQ(Differences(Png("action.png"), Png("kaction.png")), 0);
    // After Backspace and Escape only the path line is compared, which tells which group is shown;
    // the group reached by Enter is compared over the whole screen.
    EXPECT_EQ(Differences(Png("jeux.png"), Png("kjeux.png"), pathField), 0);
    EXPECT_EQ(Differences(Png("home.png"), Png("khome.png"), pathField), 0);
    EXPECT_TRUE(fs::exists(drive + "/orvane/marque.txt")) << "Enter ran the program";
    // Trace stands in the innermost group, so this file would mean that an Enter acted there and
    // not on the group to be opened or the main menu.
    EXPECT_FALSE(fs::exists(drive + "/orvane/trace.txt"));
}

// The pointer lies on item 1 while the keys choose item 2, so the keys must win over the hover. In
// the second half it rests there for 1.5 seconds before Up and Enter. Two Enters have to leave two
// files, so neither can have been lost.
TEST_F(KeyboardFromOutside, KeysArriveWithThePointerRestingOnAnItem) {
    std::string drive =
        MakeDesktopDrive("drive", {}, {{"Un", "touch un.txt", ""}, {"Deux", "touch deux.txt", ""}});
    RunResult run = RunOrvane(
        {"--drive", "C=" + drive},
        "wait 2\n" + MoveTo(ItemSpot(1)) +
            "wait 0.2\nkey <Down><Down><Enter>\nwait 0.5\nkey x\nwait 0.5\n" + MoveTo(ItemSpot(1)) +
            "wait 1.5\nkey <Up>\nwait 0.2\nkey <Enter>\n" + "wait 0.5\nkey x\nwait 0.5\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(drive + "/orvane/deux.txt"));
    EXPECT_TRUE(fs::exists(drive + "/orvane/un.txt")) << "after the tooltip too";
}

// With nothing lit beforehand, two Tabs bring the light to the second panel button, Autres.
const std::string autresByTab = "key <Tab><Tab>\n";

// Everything is opened from the Autres menu: two Downs reach the About box, three Downs the Run
// window, and three Ups go round from the bottom to the quit question. After each Escape the
// picture must equal `lit`, which also shows that the light is still on Autres, so the next Enter
// can open the menu again without Tab. The Run window is closed with Enter, after which Tab has to
// find Autres anew.
TEST_F(KeyboardFromOutside, TabAndEnterOpenAPanelMenuEscapeClosesWhatOpens) {
    std::string drive = MakeDesktopDrive("drive", {}, {{"Un", "true", ""}});
    RunResult run = RunOrvane(
        {"--drive", "C=" + drive},
        start + autresByTab + Shot(At("lit.png")) + "key <Enter>\n" + Shot(At("menu.png")) +
            "key <Esc>\n" + Shot(At("menuClosed.png")) + "key <Enter><Down><Down><Enter>\n" +
            Shot(At("about.png")) + "key <Esc>\n" + Shot(At("aboutClosed.png")) +
            "key <Enter><Up><Up><Up><Enter>\n" + Shot(At("question.png")) + "key <Esc>\n" +
            Shot(At("questionClosed.png")) + "key <Enter><Down><Down><Down><Enter>\nwait 0.5\n" +
            Shot(At("run.png")) + "key <F1>\n" + Shot(At("browser.png")) + "key <Esc>\n" +
            Shot(At("browserClosed.png")) + "key <Enter>\nwait 0.5\n" + autresByTab +
            "key <Enter><Up><Up><Up><Enter>\nwait 0.5\nkey o\nwait 0.5\n" + Shot(At("never.png")));
    ASSERT_EQ(run.status, 0) << run.err;
    PngImage lit = Png("lit.png");
    EXPECT_EQ(lit.at(60, 68), 1) << "Autres is lit";
    EXPECT_GT(Differences(lit, Png("menu.png")), 1000);
    EXPECT_EQ(Differences(lit, Png("menuClosed.png")), 0);
    EXPECT_EQ(Png("about.png").at(320, 140), 1) << "the About box's title bar";
    EXPECT_EQ(Differences(lit, Png("aboutClosed.png")), 0);
    EXPECT_GT(Differences(lit, Png("question.png")), 1000);
    EXPECT_EQ(Differences(lit, Png("questionClosed.png")), 0) << "Escape answered NON";
    EXPECT_GT(Differences(Png("run.png"), Png("browser.png")), 1000);
    // F1 was pressed inside the Run window, so Escape has to bring back that window and not the
    // main screen. Only columns 170 to 470 and rows 105 to 195 are compared.
    EXPECT_EQ(Differences(Png("run.png"), Png("browserClosed.png"), {170, 105, 470, 195}), 0);
    // The shot is asked for after the O. A program that is still running would carry out that line
    // and write the file, so its absence proves the end.
    EXPECT_FALSE(fs::exists(At("never.png"))) << "O answered OUI: the program had ended";
}

}  // namespace

namespace {

// Alt and a letter come from the keyboard as 0 and the letter's scan code.
class AltLetters : public DesktopTest {
protected:
    // Puts the key straight into the machine's keyboard queue when the script gets to this step.
    // The scan code is captured by value because the step runs long after this call has returned.
    // The host is returned so that further steps can be chained.
    ScriptedHost& Alt(uint8_t scanCode) {
        return host.Then([scanCode](Machine& pc) {
                       pc.keyboard.push_back({0, scanCode});
                   })
            .Wait(0.1);
    }
};

// In the PC's scan codes 49 is N, 30 is A and 46 is C. The first row's label is enough to tell
// which of the menus opened.
struct AltCase {
    uint8_t scanCode;
    const char* firstRow;
};

class AltMenus : public AltLetters, public ::testing::WithParamInterface<AltCase> {};

// All steps are queued before Start and carried out during RunLoop, so the locals they capture by
// reference must outlive that call. The label is read between the letter and Escape, while the
// menu is open; the labels count from 1. The command is read after Escape and must be 0, which
// stands for no choice.
TEST_P(AltMenus, OpenTheirPanelMenuAndEscapeChoosesNothing) {
    drive = MakeDesktopDrive("drive", {}, {{"Un", "true", ""}});
    host.Move(restSpot.x, restSpot.y).Wait(0.2);
    std::string shown;
    Alt(GetParam().scanCode).Then([&](Machine&) { shown = state.menuLabels[1]; }).Key("<Esc>");
    bool menuGone = false;
    host.Wait(0.2).Then([&](Machine&) { menuGone = state.menuCommand == 0; });
    Start();
    RunLoop();
    EXPECT_EQ(shown, GetParam().firstRow);
    EXPECT_TRUE(menuGone) << "Escape chose nothing";
}

INSTANTIATE_TEST_SUITE_P(Letters, AltMenus,
                         ::testing::Values(AltCase{49, "Groupe"},
                                           AltCase{30, "Gestionaire du menu"},
                                           AltCase{46, "Apparence"}),
                         [](const auto& info) {
                             return CaseName(info.param.firstRow, info.index);
                         });

// The pixel is taken in a scripted step while the box is still open, since Escape closes it before
// RunLoop is over. It starts at -1, which is no colour, so a step that never ran fails the test as
// well.
TEST_F(AltLetters, ChooseWithTheArrowsAndEnter) {
    drive = MakeDesktopDrive("drive", {}, {{"Un", "true", ""}});
    host.Move(restSpot.x, restSpot.y).Wait(0.2);
    int aboutTitle = -1;
    Alt(30).Key("<Down><Down><Enter>").Wait(0.3).Then([&](Machine&) {
        aboutTitle = GetPixel(320, 140);
    });
    host.Key("<Esc>").Wait(0.2);
    Start();
    RunLoop();
    EXPECT_EQ(aboutTitle, 1) << "A propos... was chosen";
}

}  // namespace

namespace {

// One run goes through Alt+A and Escape, then Alt+A again to the manager and Escape, then Alt+N to
// its second row. Each stage needs the previous window to be gone, because its keys would
// otherwise go to that window.
TEST_F(KeyboardFromOutside, AltLettersOpenTheMenusAndEscapeClosesTheManager) {
    std::string drive = MakeDesktopDrive("drive", {}, {{"Un", "true", ""}});
    RunResult run = RunOrvane(
        {"--drive", "C=" + drive},
        start + Shot(At("idle.png")) + "key <Alt+A>\n" + Shot(At("autres.png")) + "key <Esc>\n" +
            Shot(At("closed.png")) + "key <Alt+A><Down><Enter>\nwait 0.5\n" +
            Shot(At("manager.png")) + "key <Esc>\nwait 0.5\n" + Shot(At("managerClosed.png")) +
            "key <Alt+N><Down><Down><Enter>\nwait 0.5\n" + Shot(At("newProgram.png")));
    ASSERT_EQ(run.status, 0) << run.err;
    PngImage idle = Png("idle.png"), autres = Png("autres.png");
    EXPECT_GT(Differences(idle, autres, {100, 57, 220, 160}), 500) << "the Autres menu";
    EXPECT_EQ(autres.at(60, 68), 1) << "its button lit while the menu is open";
    EXPECT_EQ(Differences(idle, Png("closed.png")), 0);
    EXPECT_GT(Differences(idle, Png("manager.png")), 20000);
    // Covers the screen from column 104 and down to row 451, so the panel on the left and the
    // lines at the bottom are left out of the comparison.
    EXPECT_EQ(Differences(idle, Png("managerClosed.png"), {104, 0, 639, 451}), 0)
        << "the manager closed, the item area back";
    EXPECT_GT(Differences(idle, Png("newProgram.png")), 20000) << "Nouveau item > Programme";
}

}  // namespace

namespace {

// A window's keys work just as well with the pointer resting on one of its
// buttons, where the button keeps control for its hover and tooltip, or on
// its title bar, where the window waits for a drag.
struct RestingCase {
    const char* what;
    // Pasted after "key ", so a text with line breaks can go on with more script lines: the
    // browser case opens the Run window, waits and presses F1 there.
    const char* opening;  // keys from the main screen (and script lines)
    Spot rest;            // on a button of the window opened
    // Pasted the same way as the opening. For the browser, Escape closes the browser and the Enter
    // that follows closes the Run window under it, so the screen can equal the idle one.
    const char* key;      // and, for the browser, the Run field left empty
    bool programEnds;     // the key answered OUI to "Quitter"
};

class KeysWithThePointerResting : public KeyboardFromOutside,
                                  public ::testing::WithParamInterface<RestingCase> {};

// Opens the window by keys, rests the pointer on the given spot for a second, long enough for its
// hover, then sends the key without moving the pointer. The idle shot makes sure the window really
// opened and is also what the screen must return to.
TEST_P(KeysWithThePointerResting, StillCloseOrAnswer) {
    const RestingCase& c = GetParam();
    std::string drive = MakeDesktopDrive("drive", {}, {{"Un", "true", ""}});
    RunResult run = RunOrvane({"--drive", "C=" + drive},
                              start + Shot(At("idle.png")) + "key " + c.opening + "\nwait 0.5\n" +
                                  MoveTo(c.rest) + "wait 1\n" + Shot(At("open.png")) + "key " +
                                  c.key + "\nwait 0.5\n" + Shot(At("after.png")));
    ASSERT_EQ(run.status, 0) << run.err;
    PngImage idle = Png("idle.png");
    EXPECT_GT(Differences(idle, Png("open.png")), 500) << "the window is open";
    if (c.programEnds) {
        // The last shot comes after the key, so it is never written once OUI has ended the
        // program.
        EXPECT_FALSE(fs::exists(At("after.png"))) << "the program had ended";
    } else {
        // The pointer is still there: its button gave way to the key at once.
        EXPECT_EQ(Differences(idle, Png("after.png")), 0) << "the window closed, nothing chosen";
    }
}

// The quit question is tried with the pointer on OUI, on NON and on its title bar. The decisive
// cases set the key against the button beneath: N over OUI must leave the program running, and O
// over NON must end it.
INSTANTIATE_TEST_SUITE_P(
    Windows, KeysWithThePointerResting,
    ::testing::Values(
        RestingCase{"Escape answers NON over OUI",
                    "<Alt+A><Up><Up><Up><Enter>",
                    {295, 246},
                    "<Esc>",
                    false},
        RestingCase{"N answers NON over OUI", "<Alt+A><Up><Up><Up><Enter>", {295, 246}, "n", false},
        RestingCase{"O answers OUI over NON", "<Alt+A><Up><Up><Up><Enter>", {350, 246}, "o", true},
        RestingCase{"Escape answers NON over the title bar",
                    "<Alt+A><Up><Up><Up><Enter>",
                    {250, 185},
                    "<Esc>",
                    false},
        RestingCase{"Escape closes the help over its title bar", "<F1>", {200, 50}, "<Esc>", false},
        RestingCase{"Escape closes the browser over its list",
                    "<Alt+A><Down><Down><Down><Enter>\nwait 0.5\nkey <F1>",
                    {250, 200},
                    "<Esc>\nwait 0.5\nkey <Enter>",
                    false},
        RestingCase{"Escape closes a menu over a row", "<Alt+A>", {150, 85}, "<Esc>", false},
        RestingCase{"Escape closes the help over Ok", "<F1>", {535, 383}, "<Esc>", false},
        RestingCase{"Escape closes Apparence over Annuler",
                    "<Alt+C><Down><Enter>",
                    {400, 253},
                    "<Esc>",
                    false},
        RestingCase{"Escape closes the manager over Ok",
                    "<Alt+A><Down><Enter>",
                    {470, 360},
                    "<Esc>",
                    false}),
    [](const auto& info) { return CaseName(info.param.what, info.index); });

}  // namespace
