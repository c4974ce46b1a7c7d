// The whole program run headless, as tests and users drive it from outside.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/case_name.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Splits the output into rows and pads them to at least 25, so that a fixed index such as rows[9]
// stays valid when the program printed little or nothing. Longer output is kept whole. Indexes
// count from 0, so rows[9] is the tenth row of the screen.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    lines.resize(std::max<size_t>(lines.size(), 25));
    return lines;
}

// A drive whose home directory exists but holds nothing.
std::string EmptyHomeDrive(const std::string& name) {
    // An existing home, even an empty one, keeps the first run from copying the sample, so the
    // program meets the missing files itself.
    std::string drive = MakeScratchDir(name);
    fs::create_directory(drive + "/orvane");
    return drive;
}

// The first two lines are valid and only the third is not. Empty output and the absence of a home
// show that the whole script is checked before the first line is carried out.
TEST(Program, ABadScriptStopsBeforeAnythingRuns) {
    std::string drive = MakeScratchDir("drive");
    RunResult run =
        RunOrvane({"--drive", "C=" + drive}, "clock 2026-06-15 10:00:00\nwait 1\nfly away\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("line 3"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("fly away"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(drive + "/orvane")) << "no first run either";
}

// One refused command line and the text that standard error must contain.
struct BadLine {
    std::vector<std::string> args;
    const char* named;
};

class ProgramRefusal : public ::testing::TestWithParam<BadLine> {};

// Refusals leave standard output empty, so a caller that captures it does not mistake an error for
// a result.
TEST_P(ProgramRefusal, ExitsWithStatusTwoNamingTheOption) {
    RunResult run = RunOrvane(GetParam().args, "");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(GetParam().named), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ProgramRefusal,
    ::testing::Values(BadLine{{"--drive", "E=/tmp"}, "--drive"},
                      BadLine{{"--scale", "x"}, "--scale"},
                      BadLine{{"--rom-font", "/no/such/font.psf"}, "--rom-font"},
                      BadLine{{"--frobnicate"}, "--frobnicate"}, BadLine{{"--scale=x"}, "--scale"},
                      BadLine{{"--no-mouse=1"}, "--no-mouse"},
                      BadLine{{"--dos-emulator"}, "--dos-emulator"}),
    [](const auto& info) { return CaseName(Joined(info.param.args), info.index); });

// Words that are answered without starting the system, with the text their answer begins with.
struct Answer {
    std::vector<std::string> args;
    std::string start;  // how standard output begins
};

class ProgramAnswer : public ::testing::TestWithParam<Answer> {};

TEST_P(ProgramAnswer, PrintsAndExitsWithStatusZero) {
    std::string drive = MakeScratchDir("drive");
    // The drive is a valid, empty one, so a program that went on past the answer would create a
    // home there, which the last check would notice.
    std::vector<std::string> args = {"--drive=C=" + drive};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    RunResult run = RunOrvane(args, "");
    EXPECT_EQ(run.status, 0) << run.err;
    // rfind with position 0 matches only at the very start, so this is a prefix test.
    EXPECT_EQ(run.out.rfind(GetParam().start, 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(fs::exists(drive + "/orvane")) << "nothing runs";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ProgramAnswer,
    ::testing::Values(Answer{{"-h"}, "Usage: orvane "}, Answer{{"--help"}, "Usage: orvane "},
                      Answer{{"--version"},
                             std::string("orvane (Vyr Orvane) ") + ORVANE_VERSION + "\n"}),
    [](const auto& info) { return CaseName(Joined(info.param.args), info.index); });

// The sample drive is complete, so loading gets as far as the mouse check. The output is compared
// whole, which also shows that no loading report was added.
TEST(Program, WithoutAMouseStopsWithStatusThreeInTextMode) {
    std::string drive = MakeSampleDrive("drive");
    RunResult run = RunOrvane({"--drive", "C=" + drive, "--no-mouse"}, "wait 5\n");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "VYR Orvane v1.05c\n\nChargement en cours...\nNo mouse!\n");
}

TEST(Program, TheEndOfTheScriptEndsInOrder) {
    std::string drive = MakeSampleDrive("drive");
    RunResult run = RunOrvane({"--drive", "C=" + drive}, "wait 2\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // A loading report or leftover text would show up here, since the final text screen is what
    // the program prints.
    EXPECT_EQ(run.out, "") << "text mode, cleared, at the end";
}

TEST(Program, AMissingInitCfgStopsWithTheLoadingReport) {
    RunResult run = RunOrvane({"--drive", "C=" + EmptyHomeDrive("drive")}, "");
    EXPECT_EQ(run.status, 1);
    std::vector<std::string> rows = Lines(run.out);
    EXPECT_EQ(rows[0], "VYR Orvane v1.05c");
    EXPECT_EQ(rows[2], "Chargement en cours...");
    EXPECT_EQ(rows[4], "Chargement interrompu, cause:");
    EXPECT_EQ(rows[8], "Pressez une touche pour quitter...");
    // The label at the front and the path at the end differ in case: the report says "Init.cfg"
    // while the path shows "init.cfg".
    EXPECT_EQ(rows[9], "Init.cfg: fichier introuvable: C:\\orvane\\init.cfg");
}

// One way of spoiling a complete sample home. A null pointer for the bytes removes the file, while
// an empty string leaves it in place with no content, as for Mainfont.pkf.
struct Damage {
    const char* file;
    const char* bytes;  // nullptr: the file is removed
    const char* reported;
};

class DamagedHome : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedHome, StopsWithTheFileAndItsCause) {
    std::string drive = MakeSampleDrive("drive");
    std::string path = drive + "/orvane/" + GetParam().file;
    // Tests the pointer and not the text, so "" takes the first branch and writes an empty file.
    if (GetParam().bytes) {
        WriteFileBytes(path, GetParam().bytes);
    } else {
        fs::remove(path);
    }
    RunResult run = RunOrvane({"--drive", "C=" + drive}, "");
    EXPECT_EQ(run.status, 1);
    // Row 10 of the report, where the file name and its cause stand.
    std::string row = Lines(run.out)[9];
    std::string prefix = std::string(GetParam().reported) + ": ";
    EXPECT_EQ(row.rfind(prefix, 0), 0u) << row;
    // The prefix alone would satisfy the check above, so the row must also be longer than the
    // prefix.
    EXPECT_GT(row.size(), prefix.size()) << "a cause follows the file name";
}

// Covers files that are present but unreadable as data, empty, or gone. Each is named in the
// report by its own name, so one bad file is not blamed on another.
INSTANTIATE_TEST_SUITE_P(Files, DamagedHome,
                         ::testing::Values(Damage{"Recent.cfg", "deux\r\n", "Recent.cfg"},
                                           Damage{"Font.dat", "1, 2, 3", "Font.dat"},
                                           Damage{"Libre.mnu", nullptr, "Libre.mnu"},
                                           Damage{"Mainfont.pkf", "", "Mainfont.pkf"},
                                           Damage{"favoris.pkb", nullptr, "favoris.pkb"}),
                         [](const auto& info) { return CaseName(info.param.file, info.index); });

// The script's last line would write late.txt after 30 more seconds of its clock. The file's
// absence shows that the key ended the program before the script got that far.
TEST(Program, AKeyEndsTheReportAtOnce) {
    std::string out = MakeScratchDir("out");
    RunResult run = RunOrvane({"--drive", "C=" + EmptyHomeDrive("drive")},
                              "key x\nwait 30\ntext " + out + "/late.txt\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(fs::exists(out + "/late.txt")) << "the siren went on after the key";
    EXPECT_EQ(Lines(run.out)[4], "Chargement interrompu, cause:");
}

TEST(Program, AFirstRunCreatesTheHomeFromTheSampleAndSaysWhere) {
    std::string drive = MakeScratchDir("drive");
    RunResult run = RunOrvane({"--drive", "C=" + drive}, "");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The message gives both names of the new directory, the DOS one and the host path, so the
    // user can find it from either side.
    EXPECT_NE(run.err.find("created the home directory C:\\orvane as " + drive + "/orvane"),
              std::string::npos)
        << run.err;
    // Compared with the sample in the source tree byte for byte, so a conversion of line ends
    // during the copy would fail here.
    EXPECT_EQ(ReadFileBytes(drive + "/orvane/init.cfg"),
              ReadFileBytes(std::string(ORVANE_SOURCE_DIR) + "/data/home/init.cfg"));
    EXPECT_TRUE(fs::exists(drive + "/orvane/Recent.cfg"));
    // The second run uses the same drive, where the home now exists, so nothing is copied and
    // nothing is announced.
    RunResult again = RunOrvane({"--drive", "C=" + drive}, "");
    EXPECT_EQ(again.err, "") << "a later run says nothing";
}

// A program with no sample home beside it, as after its data was moved away.
TEST(Program, WithNoSampleHomeTheReportNamesTheMissingFile) {
    // Sample places are worked out from the executable's own location, so a copy of the binary
    // alone in a scratch directory finds none. RunProgram is used because RunOrvane takes no path
    // to the program.
    std::string alone = MakeScratchDir("alone") + "/orvane";
    fs::copy_file(ORVANE_BINARY, alone);
    std::string drive = MakeScratchDir("drive");
    RunResult run = RunProgram(alone, {"--drive", "C=" + drive}, "key x\n");
    // The lack of a sample is reported on standard error but does not stop the program there: it
    // goes on to load, finds no Init.cfg and ends with the usual report, which the scripted key
    // closes.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no sample home"), std::string::npos) << run.err;
    std::vector<std::string> rows = Lines(run.out);
    EXPECT_EQ(rows[4], "Chargement interrompu, cause:");
    EXPECT_EQ(rows[9], "Init.cfg: fichier introuvable: C:\\orvane\\init.cfg");
    EXPECT_FALSE(fs::exists(drive + "/orvane"));
}

}  // namespace
