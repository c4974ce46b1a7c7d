/*
 * Checks how a list of argument words becomes a CommandLine, calling ParseCommandLine directly
 * without starting the program. Tables of words drive the refusals and the help and version
 * answers. A bool parameter runs one full set of options in both value forms, "--name=value" and
 * "--name value". The remaining tests cover the defaults, a value that resembles an option, and
 * the usage text. A refusal is a false return with the reason in the error string, so tests that
 * expect success print that string when they fail.
 */
#include "startup/command_line.h"

#include <gtest/gtest.h>

#include "display/rom_font.h"
#include "support/case_name.h"
#include "support/test_support.h"

namespace {

// One refused command line. The args are the words after the program name, one element per word,
// so an empty or blank value can be told from a missing one.
struct Refusal {
    std::vector<std::string> args;
    const char* named;  // what the message must name
};

class CommandLineRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(CommandLineRefusal, NamesTheOption) {
    CommandLine line;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(GetParam().args, line, error));
    // Only the presence of the text is checked, so the message may be reworded as long as it still
    // names the option or path at fault.
    EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
}

// The text to name is not always the first word. "--bogus=1" is reported without its value, but
// "-h=1" whole, since a short option takes no "=" form. A good drive letter with a missing
// directory names the directory, and "--script" without "--headless" names the option it needs.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineRefusal,
    ::testing::Values(Refusal{{"--bogus"}, "--bogus"}, Refusal{{"--bogus=1"}, "--bogus"},
                      Refusal{{"stray"}, "stray"}, Refusal{{"-x"}, "-x"}, Refusal{{"-h=1"}, "-h=1"},
                      Refusal{{"--drive"}, "--drive"}, Refusal{{"--drive", "D=/tmp"}, "--drive"},
                      Refusal{{"--drive=D=/tmp"}, "--drive"},
                      Refusal{{"--drive", "C:/tmp"}, "--drive"},
                      Refusal{{"--drive", "C=/no/such/dir"}, "/no/such/dir"},
                      Refusal{{"--script", "s.txt"}, "--headless"},
                      Refusal{{"--headless", "--script", ""}, "--script"},
                      Refusal{{"--headless", "--script="}, "--script"},
                      Refusal{{"--scale", "0"}, "--scale"}, Refusal{{"--scale", "2x"}, "--scale"},
                      Refusal{{"--scale", "99"}, "--scale"}, Refusal{{"--scale="}, "--scale"},
                      Refusal{{"--headless=yes"}, "--headless"},
                      Refusal{{"--fullscreen=1"}, "--fullscreen"}, Refusal{{"--help="}, "--help"},
                      Refusal{{"--headless", "--rom-font"}, "--rom-font"},
                      Refusal{{"--dos-emulator"}, "--dos-emulator"},
                      Refusal{{"--dos-emulator="}, "--dos-emulator"},
                      Refusal{{"--dos-emulator", " "}, "--dos-emulator"}),
    [](const auto& info) { return CaseName(Joined(info.param.args), info.index); });

// The same options in either value form parse to the same command line.
class CommandLineForms : public ::testing::TestWithParam<bool> {};

TEST_P(CommandLineForms, TakesEveryOption) {
    bool joined = GetParam();
    std::string drive = MakeScratchDir("drive");
    // Adds an option that takes a value in the form under test: with "--scale" and "3" it adds the
    // single word "--scale=3" when joined, otherwise the two words "--scale" and "3".
    auto with = [joined](std::vector<std::string>& args, const std::string& name,
                         const std::string& value) {
        if (joined) {
            args.push_back(name + "=" + value);
        } else {
            args.push_back(name);
            args.push_back(value);
        }
    };
    std::vector<std::string> args;
    // The value holds an "=" itself, so the joined word "--script=s=1.txt" must be split at its
    // first "=" only. It also stands before "--headless", so the rule that a script needs that
    // option cannot be applied until later words are read.
    with(args, "--script", "s=1.txt");
    args.push_back("--headless");
    // The slash added here must be gone from driveC, which is compared with the bare path below.
    with(args, "--drive", "C=" + drive + "/");
    args.push_back("--no-mouse");
    with(args, "--rom-font", "f.psf");
    with(args, "--dos-emulator", "dosbox -exit");
    with(args, "--scale", "3");
    args.push_back("--fullscreen");
    CommandLine line;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(args, line, error)) << error;
    EXPECT_EQ(line.driveC, drive);
    EXPECT_TRUE(line.host.headless);
    EXPECT_EQ(line.host.scriptPath, "s=1.txt");
    EXPECT_TRUE(line.noMouse);
    EXPECT_EQ(line.romFont, "f.psf");
    EXPECT_EQ(line.dosEmulator, "dosbox -exit");
    EXPECT_EQ(line.host.window.scale, 3);
    EXPECT_TRUE(line.host.window.fullscreen);
    EXPECT_FALSE(line.help);
    EXPECT_FALSE(line.version);
}

INSTANTIATE_TEST_SUITE_P(ValueForms, CommandLineForms, ::testing::Values(false, true));

TEST(CommandLine, AValueMayLookLikeAnOption) {
    std::string drive = MakeScratchDir("drive");
    CommandLine line;
    std::string error;
    // "--script" takes the next word whatever it looks like, so "--help" becomes the script path
    // and the help flag stays false.
    ASSERT_TRUE(ParseCommandLine({"--drive", "C=" + drive, "--headless", "--script", "--help"},
                                 line, error))
        << error;
    EXPECT_EQ(line.host.scriptPath, "--help");
    EXPECT_FALSE(line.help);
}

TEST(CommandLine, DefaultsToTheUserHomeTheConsoleFontAndDosbox) {
    std::string home = MakeScratchDir("home");
    std::string saved = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    CommandLine line;
    std::string error;
    bool parsed = ParseCommandLine({}, line, error);
    // HOME is put back before the first ASSERT, because a failing ASSERT returns from the test and
    // would leave the scratch directory as HOME for later tests in this process.
    setenv("HOME", saved.c_str(), 1);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(line.driveC, home);
    EXPECT_EQ(line.romFont, defaultRomFontPath);
    EXPECT_EQ(line.dosEmulator, "dosbox");
    EXPECT_FALSE(line.host.headless);
    EXPECT_TRUE(line.host.scriptPath.empty());
    // Zero means that no scale was given. It cannot be mistaken for a user's choice, as "--scale
    // 0" is refused.
    EXPECT_EQ(line.host.window.scale, 0);
}

struct Answer {
    std::vector<std::string> args;
    bool help;
    bool version;
};

class CommandLineAnswer : public ::testing::TestWithParam<Answer> {};

// Help and version answer at once, whatever follows them.
TEST_P(CommandLineAnswer, StopsTheParse) {
    CommandLine line;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(GetParam().args, line, error)) << error;
    EXPECT_EQ(line.help, GetParam().help);
    EXPECT_EQ(line.version, GetParam().version);
}

// Words after the answer are not judged, so "--bogus" and "stray" pass here though they are
// refused elsewhere. With "--version" first, a later "-h" leaves help false. A missing drive
// directory before "--version" is no refusal either, so that check must not fail the parse as soon
// as "--drive" is read.
INSTANTIATE_TEST_SUITE_P(
    Words, CommandLineAnswer,
    ::testing::Values(Answer{{"--help", "--bogus"}, true, false}, Answer{{"-h"}, true, false},
                      Answer{{"--scale=2", "-h", "stray"}, true, false},
                      Answer{{"--version", "-h"}, false, true},
                      Answer{{"--drive", "C=/no/such", "--version"}, false, true}),
    [](const auto& info) { return CaseName(Joined(info.param.args), info.index); });

// Each entry pairs the option with its value's placeholder as printed, so renaming a placeholder
// in the usage text means changing it here too.
TEST(CommandLine, TheHelpListsEveryOption) {
    std::string help = UsageText();
    for (const char* option :
         {"--drive C=DIR", "--headless", "--script FILE", "--no-mouse", "--rom-font FILE",
          "--dos-emulator CMD", "--scale N", "--fullscreen", "-h, --help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
