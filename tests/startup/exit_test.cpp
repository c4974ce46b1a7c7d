/*
 * Runs ExitProgram inside the test process and inspects the simulated machine it leaves behind.
 * The end arrives as a ProgramEnded exception, which EndStatus turns into a status, so the screen,
 * keyboard and current directory can still be read afterwards. Keys must be queued on the scripted
 * host before the exit is called, and state.loadingFile supplies the file name that heads the
 * reported cause.
 */
#include "startup/exit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/shared_state.h"
#include "display/machine.h"
#include "display/platform.h"
#include "support/scripted_host.h"
#include "support/test_support.h"

namespace {

// Text of a screen row counted from 1, without trailing spaces. Row 5 starts at index 4 *
// textColumns. On a blank row the search gives npos, and npos + 1 wraps to 0, so the result is
// empty.
std::string Row(int row) {
    const auto& chars = Pc().vga.textChars;
    std::string text(chars.begin() + (row - 1) * textColumns, chars.begin() + row * textColumns);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

int ColourAt(int row, int column) {
    return Pc().vga.textColours[(row - 1) * textColumns + column - 1];
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
int EndStatus(void (*end)()) {
    try {
        end();
    } catch (const ProgramEnded& ended) {
        return ended.status;
    }
    ADD_FAILURE() << "the program did not end";
    return -1;
}

class ExitTest : public ::testing::Test {
protected:
    void Start() {
        std::string drive = MakeScratchDir("drive");
        std::filesystem::create_directory(drive + "/orvane");
        StartOnHost(host_, drive);
        ASSERT_TRUE(ChangeDirectory("C:\\orvane"));
    }
    ScriptedHost host_;
};

TEST_F(ExitTest, NormalExitLeavesTextModeAndTheRootCurrent) {
    Start();
    EXPECT_EQ(EndStatus([] { ExitProgram(0); }), 0);
    EXPECT_FALSE(Pc().vga.graphicsMode);
    EXPECT_EQ(CurrentDirectory(), "C:\\");
}

TEST_F(ExitTest, LoadingReportEndsAtAKeyWithItsTextsInPlace) {
    bool playedOn = false;
    // The callback stands behind the key in the host's script, so it runs only if the report keeps
    // going after the key.
    host_.Key("x").Then([&](Machine&) { playedOn = true; });
    Start();
    SetTextMode();
    state.loadingFile = "Font.dat";
    EXPECT_EQ(EndStatus([] { ExitProgram(1, "fin de fichier inattendue, ligne 16"); }), 1);
    EXPECT_FALSE(playedOn) << "the key ended the siren at once";
    EXPECT_TRUE(Pc().keyboard.empty()) << "the key is consumed";
    EXPECT_EQ(Row(5), "Chargement interrompu, cause:");
    EXPECT_EQ(ColourAt(5, 1), 12);
    EXPECT_EQ(Row(9), "Pressez une touche pour quitter...");
    EXPECT_EQ(ColourAt(9, 1), 7);
    EXPECT_EQ(Row(10), "Font.dat: fin de fichier inattendue, ligne 16");
    EXPECT_EQ(ColourAt(10, 1), 7);
    EXPECT_EQ(CurrentDirectory(), "C:\\");
}

TEST_F(ExitTest, AClosedWindowEndsTheReportAndALongCauseWraps) {
    host_.idleLimit = 1.0;
    Start();
    SetTextMode();
    state.loadingFile = "Recent.cfg";
    // Static so that the captureless lambda below can name it.
    static std::string cause;
    // The first part fills 35 columns of row 10. The unbroken run of 70 letters does not fit after
    // it, so the break falls at the space before the run and "suite" follows it on row 11.
    cause = "nombre attendu, ligne 3 " + std::string(70, 'x') + " suite";
    EXPECT_EQ(EndStatus([] { ExitProgram(1, cause); }), 1);
    EXPECT_EQ(Row(10), "Recent.cfg: nombre attendu, ligne 3");
    EXPECT_EQ(Row(11), std::string(70, 'x') + " suite");
}

TEST_F(ExitTest, TheReportNeverLeavesTheCauseBlank) {
    host_.Key("x");
    Start();
    SetTextMode();
    state.loadingFile = "Recent.cfg";
    EXPECT_EQ(EndStatus([] { ExitProgram(1); }), 1);
    EXPECT_EQ(Row(10), "Recent.cfg: cause inconnue");
}

}  // namespace
