// "Aide" through the whole program: F1 and the Autres menu open it, its
// contents follow it when it is dragged, Ok and Escape close it and put the
// screen behind it back.

#include <gtest/gtest.h>

#include "desktop_fixture.h"

namespace {

// The pointer ends up at (636, 300), right of the window even after the drag (column 630), so no
// button or panel entry is lit in the idle shot.
const std::string start = "wait 2\nmove 636 300\nwait 0.2\n";
const std::string aideByMouse =
    "move 50 68\nwait 1\nmove 130 68\nmove 130 132\nclick 130 132\nwait 0.5\n";
// Centred, 500 x 360: columns 70 to 570, rows 40 to 400.
constexpr int left = 70, top = 40, right = 570, bottom = 400;

// Each shot first brings the pointer back to the same resting place, so two shots never differ by
// a hover look.
std::string Shot(const std::string& path) { return "move 636 300\nwait 0.3\nshot " + path + "\n"; }

// Counts pixels whose palette index differs. Only the common length is compared, so a shorter
// picture would hide its missing rows.
int Differences(const PngImage& a, const PngImage& b) {
    int count = 0;
    for (size_t i = 0; i < a.indices.size() && i < b.indices.size(); ++i) {
        count += a.indices[i] != b.indices[i];
    }
    return count;
}

TEST(HelpFromOutside, OpensByF1AndTheMenuMovesAndClosesByEscapeAndOk) {
    std::string drive = MakeDesktopDrive("drive", {}, {{"Un", "true", ""}});
    std::string out = MakeScratchDir("out");
    // Takes the title bar at (200, 50) and lets go at (260, 70), so the window moves by 60 columns
    // and 20 rows. The click on Ok further down adds the same 60 and 20.
    std::string drag = "move 200 " + std::to_string(top + 10) + "\ndown\nmove 230 " +
                       std::to_string(top + 20) + "\nmove 260 " + std::to_string(top + 30) +
                       "\nwait 0.2\nup\nwait 0.5\n";
    RunResult run = RunOrvane(
        {"--drive", "C=" + drive},
        start + Shot(out + "/idle.png") + "key <F1>\n" + Shot(out + "/help.png") + "key <Esc>\n" +
            Shot(out + "/escaped.png") + aideByMouse + drag + Shot(out + "/moved.png") + "click " +
            std::to_string(right + 60 - 33) + " " + std::to_string(bottom + 20 - 17) +
            "\nwait 0.5\n" + Shot(out + "/closed.png"));
    ASSERT_EQ(run.status, 0) << run.err;
    PngImage idle = ReadPng(out + "/idle.png"), help = ReadPng(out + "/help.png");
    EXPECT_EQ(help.at(320, top + 8), 1) << "the title bar";
    EXPECT_GT(Differences(idle, help), 20000);
    EXPECT_EQ(Differences(idle, ReadPng(out + "/escaped.png")), 0);
    PngImage moved = ReadPng(out + "/moved.png");
    int moves = 0;
    // Starts at row 62, below the title bar, and compares each pixel with the one 60 to the right
    // and 20 down in the later shot.
    for (int y = top + 22; y < bottom; ++y) {
        for (int x = left; x <= right; ++x) moves += help.at(x, y) != moved.at(x + 60, y + 20);
    }
    EXPECT_EQ(moves, 0) << "the contents followed the window";
    EXPECT_EQ(Differences(idle, ReadPng(out + "/closed.png")), 0) << "Ok closed it";
}

}  // namespace
