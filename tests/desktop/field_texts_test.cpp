// Keys typed into the launcher's own fields through the headless script, as a
// user types them: named keys arrive as the keys they name, letters with
// accents as the code page 437 letters the large font draws, and what the
// font cannot draw is not typed at all.

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

const std::string startScript = "clock 2026-06-15 10:00:00\nwait 2\n";
const std::string newProgramButton = "click 40 177\nwait 1\n";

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

TEST(TypedKeys, NamedKeysAreKeysAndNotTheirNames) {
    // Home, Ctrl+C, Alt+X and F11 mean nothing to a name field; <Lt> is '<'.
    EXPECT_EQ(ProgramBlockAfterTyping("a<Home>b<Ctrl+C>c<Alt+X>d<F11>e<Lt>f<PgDn><Delete>"),
              "Abcde<f\r\ntrue\r\n");
}

TEST(TypedKeys, AccentedLettersAreTypedAndWhatTheFontLacksIsNot) {
    // été, ç and É in UTF-8 are typed; the euro sign, the sharp s and a stray
    // byte have no large-font glyph and leave nothing.
    EXPECT_EQ(ProgramBlockAfterTyping("\xC3\xA9t\xC3\xA9 \xC3\xA7\xE2\x82\xAC\xC3\x9F\xE9"
                                      "a \xC3\x89"),
              "\x82t\x82 \x87"
              "a \x90\r\ntrue\r\n");
}

}  // namespace
