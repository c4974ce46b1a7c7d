// The return screen's line on how the program ended: the wording of each
// end, the seconds in tenths with a decimal comma, and the whole program
// showing it after a real command.

#include "desktop/command_outcome.h"

#include <gtest/gtest.h>

#include "desktop_fixture.h"

namespace {

using End = CommandOutcome::End;

// An outcome holds the kind of end, the exit code or signal number, and the seconds run.
struct OutcomeCase {
    CommandOutcome outcome;
    const char* text;
};

class OutcomeWording : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(OutcomeWording, SaysHowTheProgramEnded) {
    EXPECT_EQ(OutcomeText(GetParam().outcome), GetParam().text);
}

// Seconds are rounded to the nearest tenth: 2.44 gives 2,4 and 2.46 gives 2,5, while 9.96 carries
// over to 10,0. Long runs stay in seconds, as 3725,3 shows, and a negative time is shown as 0,0.
// The time appears only for exit code 0, and a program that never started gives no text.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutcomeWording,
    ::testing::Values(OutcomeCase{{End::exited, 0, 2.4}, "Termin\x82 normalement en 2,4 s"},
                      OutcomeCase{{End::exited, 0, 2.44}, "Termin\x82 normalement en 2,4 s"},
                      OutcomeCase{{End::exited, 0, 2.46}, "Termin\x82 normalement en 2,5 s"},
                      OutcomeCase{{End::exited, 0, 0.0}, "Termin\x82 normalement en 0,0 s"},
                      OutcomeCase{{End::exited, 0, 9.96}, "Termin\x82 normalement en 10,0 s"},
                      OutcomeCase{{End::exited, 0, 3725.3}, "Termin\x82 normalement en 3725,3 s"},
                      OutcomeCase{{End::exited, 0, -1.0}, "Termin\x82 normalement en 0,0 s"},
                      OutcomeCase{{End::exited, 3, 2.4}, "Termin\x82 avec le code 3"},
                      OutcomeCase{{End::exited, 127, 0.1}, "Termin\x82 avec le code 127"},
                      OutcomeCase{{End::signalled, 2, 1.0}, "Interrompu par le signal 2"},
                      OutcomeCase{{End::signalled, 9, 1.0}, "Interrompu par le signal 9"},
                      OutcomeCase{{End::notStarted, 0, 0.0}, ""}));

// The line is only the beginning of what is expected, so a part that varies from run to run can be
// left off.
struct ReturnCase {
    const char* location;
    const char* line;  // UTF-8, as the text dump writes it
    int colour;
};

// The whole program: an entry is clicked, the return screen is dumped.
TEST(ReturnScreen, TellsHowTheProgramEndedBelowTheTwoLines) {
    // The first line stops after "0," because the tenths depend on the machine. In the last case
    // the shell sends the signal to itself, $$ being its own process number. Colour 10 goes with a
    // normal end and 12 with the other two.
    const ReturnCase cases[] = {
        {"true", "Termin\xc3\xa9 normalement en 0,", 10},
        {"exit 3", "Termin\xc3\xa9 avec le code 3", 12},
        {"kill -INT $$", "Interrompu par le signal 2", 12},
    };
    for (const ReturnCase& c : cases) {
        std::string drive = MakeDesktopDrive("drive", {}, {{"Essai", c.location, ""}});
        std::string out = MakeScratchDir("out");
        Spot item = ItemSpot(1);
        // The text dump and the shot are both taken before the key that leaves the return screen,
        // so they describe the same picture.
        std::string script = "wait 2\nclick " + std::to_string(item.x) + " " +
                             std::to_string(item.y) + "\nwait 0.5\ntext " + out + "/text.txt\n" +
                             "shot " + out + "/text.png\nkey x\nwait 0.5\n";
        RunResult run = RunOrvane({"--drive", "C=" + drive}, script);
        EXPECT_EQ(run.status, 0) << run.err;
        std::string text = ReadFileBytes(out + "/text.txt");
        // Each prompt is followed by an empty line, so the outcome starts right where this text
        // ends.
        std::string prompts =
            "Pressez une touche ou cliquez pour retourner sur Vyr Orvane.\n\n"
            "Pressez r pour relancer le programme.\n\n";
        size_t at = text.find(prompts);
        // Without a match, at + prompts.size() would wrap round to a small position and the next
        // check would compare unrelated text. The assertion ends the whole test, not just this
        // case.
        ASSERT_NE(at, std::string::npos) << c.location << ":\n" << text;
        EXPECT_EQ(text.substr(at + prompts.size(), std::string(c.line).size()), c.line)
            << c.location << ":\n"
            << text;
        // The line's row in the shot: count the rows before it.
        int row = static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 4;
        PngImage shot = ReadPng(out + "/text.png");
        // The 4 added to the row stands for the four line ends in the prompts. With the prompts at
        // the top of the dump the row is 4, and the 16-pixel band runs from y 64 to 79.
        int colours[16] = {};
        for (int y = row * 16; y < row * 16 + 16; ++y) {
            for (int x = 0; x < 640; ++x) ++colours[shot.at(x, y)];
        }
        // The band is mostly background, so one pixel of the expected colour is enough.
        EXPECT_GT(colours[c.colour], 0) << c.location << ": the line's colour";
    }
}

}  // namespace
