// "Apparence" through the whole program: the list opened from the keyboard or
// the mouse, the choice written to init.cfg's last line from any level and
// shown at once, Escape and "Annuler" leaving everything as it was, and a
// damaged init.cfg refused with a message.

#include <gtest/gtest.h>

#include "desktop_fixture.h"

namespace {

// Every script starts here: Run() puts it first, so the pointer already rests at (636, 300), the
// same place Shot() sends it back to before each picture.
const std::string start = "wait 2\nmove 636 300\nwait 0.2\n";
const std::string openByKeys = "key <Tab><Tab><Tab><Enter><Down><Enter>\nwait 0.3\n";
// The pointer first rests on (50, 93) for a second without a click, and only then goes to the row
// at x 130 and clicks it.
const std::string openByMouse = "move 50 93\nwait 1\nmove 130 93\nclick 130 93\nwait 0.5\n";
// The two rows are 18 pixels apart. Their y serves both to click a row and to read its background
// colour.
constexpr Spot firstRow{300, 206};
constexpr Spot secondRow{300, 224};
constexpr Spot cancelButton{407, 253};

std::string ClickAt(Spot spot) {
    return "click " + std::to_string(spot.x) + " " + std::to_string(spot.y) + "\nwait 0.5\n";
}
// The pointer leaves the list before the shot, so two shots can be compared without its position
// making a difference.
std::string Shot(const std::string& path) { return "move 636 300\nwait 0.3\nshot " + path + "\n"; }

// Counts pixels by palette index. Positions past the end of the shorter image are not compared.
int Differences(const PngImage& a, const PngImage& b) {
    int count = 0;
    for (size_t i = 0; i < a.indices.size() && i < b.indices.size(); ++i) {
        count += a.indices[i] != b.indices[i];
    }
    return count;
}

// Each test gets a new fixture, hence a fresh drive. "JEUX" is item 1 and the program "Casse" item
// 2; running "Casse" overwrites init.cfg with a single x.
class AppearanceFromOutside : public ::testing::Test {
protected:
    std::string out = MakeScratchDir("out");
    std::string drive =
        MakeDesktopDrive("drive", {{"JEUX", "", "1\\"}}, {{"Casse", "printf x > init.cfg", ""}});
    std::string InitFile() { return ReadFileBytes(drive + "/orvane/init.cfg"); }
    AppearanceFromOutside() { WriteFixtureGroup(drive, "1\\", "JEUX", {}, {{"Un", "true", ""}}); }
    // Each call is a separate start of the program on the same drive, so a file written by one run
    // is what the next one reads.
    RunResult Run(const std::string& script) {
        return RunOrvane({"--drive", "C=" + drive}, start + script);
    }
};

TEST_F(AppearanceFromOutside, TheChoiceIsWrittenFromAGroupAndShownAtOnce) {
    std::string before = InitFile();
    // The list is opened inside group 1, whose own file must stay as it was: the choice belongs to
    // init.cfg even when made from there.
    std::string groupBefore = ReadFileBytes(drive + "/orvane/1/dirinfo.cfg");
    RunResult run =
        Run(ClickAt(ItemSpot(1)) + "move 636 300\nwait 0.3\n" + openByKeys +
            Shot(out + "/list.png") + "key <Down><Enter>\nwait 0.5\n" + Shot(out + "/grey.png") +
            openByMouse + ClickAt(firstRow) + Shot(out + "/cyan.png"));
    ASSERT_EQ(run.status, 0) << run.err;
    // Light grey and then the first scheme are chosen, so the two writes cancel out. The shots
    // below are what prove that both choices took effect.
    EXPECT_EQ(InitFile(), before) << "back to 0, the file as it was";
    EXPECT_EQ(ReadFileBytes(drive + "/orvane/1/dirinfo.cfg"), groupBefore);
    PngImage list = ReadPng(out + "/list.png");
    EXPECT_EQ(list.at(210, firstRow.y), 1) << "the current scheme is selected";
    EXPECT_EQ(list.at(210, secondRow.y), 13);
    PngImage grey = ReadPng(out + "/grey.png"), cyan = ReadPng(out + "/cyan.png");
    EXPECT_EQ(grey.at(50, 300), 7) << "the left panel in light grey";
    EXPECT_EQ(grey.at(300, 470), 7) << "the status bar too";
    EXPECT_EQ(cyan.at(50, 300), 3);
}

TEST_F(AppearanceFromOutside, TheLightGreySchemeIsKeptInInitCfg) {
    std::string before = InitFile();
    RunResult run = Run(openByMouse + ClickAt(secondRow));
    ASSERT_EQ(run.status, 0) << run.err;
    std::string after = InitFile();
    // Equal lengths make the cuts below fall at the same place in both files. The last three bytes
    // are the scheme's digit and CR LF, so only that digit may change.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, after.size() - 3), before.substr(0, before.size() - 3));
    EXPECT_EQ(after.substr(after.size() - 3), "1\r\n");
    RunResult again = Run(Shot(out + "/next.png"));
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(ReadPng(out + "/next.png").at(50, 300), 7) << "the next run starts in it";
}

TEST_F(AppearanceFromOutside, EscapeAndAnnulerLeaveEverythingAsItWas) {
    std::string before = InitFile();
    // Down moves the selection before each way out, so there is a pending choice to drop. The idle
    // shot comes from the same run, before the list is first opened.
    RunResult run =
        Run(Shot(out + "/idle.png") + openByMouse + "key <Down>\nwait 0.2\nkey <Esc>\n" +
            Shot(out + "/escaped.png") + openByMouse + "key <Down>\nwait 0.2\n" +
            ClickAt(cancelButton) + Shot(out + "/cancelled.png"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(InitFile(), before);
    PngImage idle = ReadPng(out + "/idle.png");
    EXPECT_EQ(Differences(idle, ReadPng(out + "/escaped.png")), 0);
    EXPECT_EQ(Differences(idle, ReadPng(out + "/cancelled.png")), 0);
}

TEST_F(AppearanceFromOutside, ADamagedInitCfgIsRefusedWithAMessage) {
    // The damage is done while the program runs. The key x only leaves the return screen; r would
    // run "Casse" again.
    RunResult run = Run(ClickAt(ItemSpot(2)) + "key x\nwait 1\nmove 636 300\nwait 0.3\n" +
                        openByMouse + ClickAt(secondRow) + Shot(out + "/refused.png") +
                        "key <Enter>\nwait 0.3\n" + Shot(out + "/after.png"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(InitFile(), "x") << "left as it is";
    PngImage refused = ReadPng(out + "/refused.png");
    // A question box has colour 1 at this pixel, so 4 tells an error box from a question.
    EXPECT_EQ(refused.at(320, 186), 4) << "the red title bar of the error box";
    EXPECT_EQ(ReadPng(out + "/after.png").at(50, 300), 3) << "the scheme did not change";
}

}  // namespace
