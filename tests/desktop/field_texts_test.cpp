// Texts in the launcher's own fields, driven headless as a user would: named
// keys arrive as the keys they name, letters with accents as the code page
// 437 letters the large font draws (what the font cannot draw is not typed),
// texts already held come back whole, and a picked path is never cut short.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/main_screen_script.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string newProgramButton = "click 40 177\nwait 1\n";
const std::string openRun =
    "move 50 68\nwait 1\nmove 130 68\nmove 130 100\nclick 130 100\nwait 1\n";
// The browser's first and second rows; a double click enters or picks.
const std::string pickRow1 = "dblclick 250 158\nwait 1\n";
const std::string pickRow2 = "dblclick 250 176\nwait 1\n";
const std::string closeMessage = "click 325 245\nwait 0.5\n";

// A new program entry named by typing `name`, running true; the block the
// main menu's file gets for it.
std::string ProgramBlockAfterTyping(const std::string& name) {
    std::string drive = MakeSampleDrive("drive");
    std::string home = drive + "/orvane/";
    RunResult run = RunOrvane({"--drive", "C=" + drive},
                              startScript + newProgramButton + "key " + name +
                                  "\nkey <Enter>\nwait 0.5\nkey true\nkey <Enter>\nwait 0.5\n" +
                                  "key <Enter>\nwait 1\n");
    EXPECT_EQ(run.status, 0) << run.err;
    std::string menu = ReadFileBytes(home + "init.cfg");
    size_t listed = menu.find(
        "\r\n3\r\nDate et heure\r\ndate\r\n\r\nListe des fichiers\r\nls -l\r\n"
        "C:\\\r\n");
    if (listed == std::string::npos) return "no third entry in: " + menu;
    size_t start = menu.find("C:\\\r\n", listed) + 5;
    return menu.substr(start, menu.find("\r\n1\r\n", start) - start);
}

TEST(FieldTexts, NamedKeysAreKeysAndNotTheirNames) {
    // Home, Ctrl+C, Alt+X and F11 mean nothing to a name field; <Lt> is '<'.
    EXPECT_EQ(ProgramBlockAfterTyping("a<Home>b<Ctrl+C>c<Alt+X>d<F11>e<Lt>f<PgDn><Delete>"),
              "Abcde<f\r\ntrue\r\n");
}

TEST(FieldTexts, AccentedLettersAreTypedAndWhatTheFontLacksIsNot) {
    // été, ç and É in UTF-8 are typed; the euro sign, the sharp s and a stray
    // byte have no large-font glyph and leave nothing.
    EXPECT_EQ(ProgramBlockAfterTyping("\xC3\xA9t\xC3\xA9 \xC3\xA7\xE2\x82\xAC\xC3\x9F\xE9"
                                      "a \xC3\x89"),
              "\x82t\x82 \x87"
              "a \x90\r\ntrue\r\n");
}

// A group ÉCOLE and a program École in C:\Été, edited with Enter in every
// field, are written back byte for byte.
TEST(FieldTexts, EditingWithEnterKeepsAccentedNamesAndPaths) {
    std::string drive = MakeSampleDrive("drive");
    std::string home = drive + "/orvane/";
    const std::string menu =
        "C:\\orvane\r\n1\r\n\x90"
        "COLE\r\nPOUR L'\x82"
        "COLE\r\n11\\\r\n"
        "1\r\n\x90"
        "cole\r\nC:\\\x90t\x82\\jeu.exe\r\nC:\\\x90t\x82\r\n0\r\n0\r\n";
    const std::string group =
        "\x90"
        "COLE\r\n11\\\r\n0\r\n0\r\n";
    WriteFileBytes(home + "init.cfg", menu);
    WriteFileBytes(home + "11/dirinfo.cfg", group);
    RunResult run = RunOrvane(
        {"--drive", "C=" + drive},
        startScript + "move 170 36\nwait 0.3\nclick 170 36 right\nwait 0.5\nclick 150 58\n" +
            "wait 1\nkey <Enter>\nwait 0.5\nkey <Enter>\nwait 0.5\nkey <Enter>\nwait 1\n" +
            "move 170 16\nwait 0.3\nclick 170 16 right\nwait 0.5\nclick 150 38\n" +
            "wait 1\nkey <Enter>\nwait 0.5\nkey <Enter>\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(home + "init.cfg"), menu);
    EXPECT_EQ(ReadFileBytes(home + "11/dirinfo.cfg"), group);
}

TEST(FieldTexts, APathPickedInTheBrowserKeepsItsAccents) {
    std::string drive = MakeSampleDrive("drive");
    fs::create_directories(drive + "/\xC3\x89t\xC3\xA9");  // Été, after orvane
    WriteFileBytes(drive + "/\xC3\x89t\xC3\xA9/jeu.exe", "");
    RunResult run = RunOrvane({"--drive", "C=" + drive},
                              startScript + newProgramButton + "key Jeu\nkey <Enter>\nwait 0.5\n" +
                                  "key <F1>\nwait 1\n" + pickRow2 + pickRow1 +
                                  "key <Enter>\nwait 0.5\nkey <Enter>\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string menu = ReadFileBytes(drive + "/orvane/init.cfg");
    EXPECT_NE(menu.find("\r\nJeu\r\nC:\\\x90t\x82\\jeu.exe\r\nC:\\\x90t\x82\r\n"),
              std::string::npos)
        << menu;
}

// A file 132 characters deep: more than the location field's 119 and the
// Run field's 50. Picking it brings a message and leaves the field empty.
class LongPickedPath : public ::testing::Test {
protected:
    void SetUp() override {
        drive = MakeSampleDrive("drive");
        std::string deep = drive + "/" + std::string(60, 'A') + "/" + std::string(60, 'B');
        fs::create_directories(deep);
        WriteFileBytes(deep + "/JEU.EXE", "");
    }
    const std::string pickDeepFile = "key <F1>\nwait 1\n" + pickRow1 + pickRow1 + pickRow1;
    std::string drive;
};

TEST_F(LongPickedPath, IsRefusedByTheProgramDialog) {
    RunResult run = RunOrvane({"--drive", "C=" + drive},
                              startScript + newProgramButton + "key Long\nkey <Enter>\nwait 0.5\n" +
                                  pickDeepFile + closeMessage +
                                  "key true\nkey <Enter>\nwait 0.5\nkey <Enter>\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string menu = ReadFileBytes(drive + "/orvane/init.cfg");
    EXPECT_NE(menu.find("\r\nLong\r\ntrue\r\n\r\n"), std::string::npos) << menu;
}

TEST_F(LongPickedPath, IsRefusedByTheRunDialog) {
    std::string dir = MakeScratchDir("screens");
    RunResult run =
        RunOrvane({"--drive", "C=" + drive}, startScript + openRun + pickDeepFile + closeMessage +
                                                 "key echo typed\nkey <Enter>\nwait 1\ntext " +
                                                 dir + "/screen.txt\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string screen = ReadFileBytes(dir + "/screen.txt");
    EXPECT_EQ(screen.substr(0, screen.find('\n')), "typed");
}

}  // namespace
