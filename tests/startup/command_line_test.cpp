#include "startup/command_line.h"

#include <gtest/gtest.h>

#include "display/rom_font.h"
#include "support/test_support.h"

namespace {

struct Refusal {
    std::vector<std::string> args;
    const char* named;  // what the message must name
};

class CommandLineRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(CommandLineRefusal, NamesTheOption) {
    CommandLine line;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(GetParam().args, line, error));
    EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineRefusal,
    ::testing::Values(Refusal{{"--bogus"}, "--bogus"}, Refusal{{"stray"}, "stray"},
                      Refusal{{"--drive"}, "--drive"}, Refusal{{"--drive", "D=/tmp"}, "--drive"},
                      Refusal{{"--drive", "C:/tmp"}, "--drive"},
                      Refusal{{"--drive", "C=/no/such/dir"}, "/no/such/dir"},
                      Refusal{{"--script", "s.txt"}, "--headless"},
                      Refusal{{"--headless", "--script", ""}, "--script"},
                      Refusal{{"--scale", "0"}, "--scale"}, Refusal{{"--scale", "2x"}, "--scale"},
                      Refusal{{"--scale", "99"}, "--scale"},
                      Refusal{{"--headless", "--rom-font"}, "--rom-font"}));

TEST(CommandLine, TakesEveryOption) {
    std::string drive = MakeScratchDir("drive");
    CommandLine line;
    std::string error;
    ASSERT_TRUE(
        ParseCommandLine({"--script", "s.txt", "--headless", "--drive", "C=" + drive + "/",
                          "--no-mouse", "--rom-font", "f.psf", "--scale", "3", "--fullscreen"},
                         line, error))
        << error;
    EXPECT_EQ(line.driveC, drive);
    EXPECT_TRUE(line.host.headless);
    EXPECT_EQ(line.host.scriptPath, "s.txt");
    EXPECT_TRUE(line.noMouse);
    EXPECT_EQ(line.romFont, "f.psf");
    EXPECT_EQ(line.host.window.scale, 3);
    EXPECT_TRUE(line.host.window.fullscreen);
}

TEST(CommandLine, DefaultsToTheUserHomeAndTheConsoleFont) {
    std::string home = MakeScratchDir("home");
    std::string saved = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    CommandLine line;
    std::string error;
    bool parsed = ParseCommandLine({}, line, error);
    setenv("HOME", saved.c_str(), 1);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(line.driveC, home);
    EXPECT_EQ(line.romFont, defaultRomFontPath);
    EXPECT_FALSE(line.host.headless);
    EXPECT_TRUE(line.host.scriptPath.empty());
    EXPECT_EQ(line.host.window.scale, 0);
}

TEST(CommandLine, HelpAndVersionStopTheParse) {
    CommandLine line;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--help", "--bogus"}, line, error));
    EXPECT_TRUE(line.help);
    ASSERT_TRUE(ParseCommandLine({"--version"}, line, error));
    EXPECT_TRUE(line.version);
    EXPECT_NE(UsageText().find("--rom-font FILE"), std::string::npos);
}

}  // namespace
