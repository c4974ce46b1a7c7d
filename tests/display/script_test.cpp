/*
 * Checks the script reader: ParseScript turns text into ScriptStep values or refuses it with an
 * error naming the line, and KeyStrokesOf turns key text into characters and scan codes. Tables
 * cover refused lines, size limits and named keys; the later tests mostly go through Parsed and
 * look at the steps a command becomes. One test carries on into the machine, pushing strokes with
 * PushKey and taking them back with ReadKey.
 */
#include "display/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"

namespace {

struct Refusal {
    const char* line;
};

class ScriptRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ScriptRefusal, NamesTheLineNumberAndText) {
    std::string line = GetParam().line;
    std::vector<ScriptStep> steps;
    std::string error;
    // The bad line comes third, after a comment and a valid step, so the number in the error must
    // count comment lines as well.
    EXPECT_FALSE(ParseScript("# heading\nwait 1\n" + line + "\nquit\n", steps, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_NE(error.find(line), std::string::npos) << error;
}

// Some of these miss a good line by one detail: 2026 is no leap year, so it has no 29 February,
// hours end at 23, months need two digits, waits take no sign or exponent, and commands are lower
// case.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptRefusal,
    ::testing::Values(Refusal{"jump 1 2"}, Refusal{"move 1"}, Refusal{"move a b"},
                      Refusal{"move 1 2 3"}, Refusal{"down middle"}, Refusal{"up left right"},
                      Refusal{"click 1 2 middle"}, Refusal{"dblclick 1 2 right"}, Refusal{"wait"},
                      Refusal{"wait -1"}, Refusal{"wait 1e3"}, Refusal{"wait ."},
                      Refusal{"clock 2026-13-01 10:00:00"}, Refusal{"clock 2026-02-29 10:00:00"},
                      Refusal{"clock 2026-01-01 24:00:00"}, Refusal{"clock 2026-1-01 10:00:00"},
                      Refusal{"clock 2026-01-01"}, Refusal{"key"}, Refusal{"key "},
                      Refusal{"keyboard x"}, Refusal{"quit now"}, Refusal{"shot"}, Refusal{"text"},
                      Refusal{"MOVE 1 2"}),
    [](const auto& info) { return CaseName(info.param.line, info.index); });

// A script is refused at the line where it passes what any script needs,
// before it holds more: so that no script file makes the program grow.
TEST(Script, AScriptPastTheLimitsIsRefusedAtTheLineThatPassesThem) {
    const std::string half = "key " + std::string(mostScriptSteps / 2, 'a') + "\n";
    // The command word and its blank count towards the length, so this line is 65540 bytes; the
    // case with 4 characters fewer than the limit is exactly 65536 and is taken.
    const std::string tooLong = "key " + std::string(longestScriptLine, 'a') + "\n";
    const struct {
        std::string text;
        const char* cause;  // nullptr: the script is taken
    } cases[] = {
        {half + half, nullptr},
        {half + half + "wait 1\n", "script line 3: more than 100000 steps"},
        {"wait 1\n" + half + half + half, "script line 3: more than 100000 steps"},
        {std::string("wait 1\n") + "key " + std::string(longestScriptLine - 4, 'a') + "\n",
         nullptr},
        {"wait 1\n" + tooLong, "script line 2: longer than 65536 bytes"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptStep> steps;
        std::string error;
        bool taken = ParseScript(c.text, steps, error);
        if (!c.cause) {
            EXPECT_TRUE(taken) << error;
            continue;
        }
        EXPECT_FALSE(taken);
        EXPECT_EQ(error.rfind(c.cause, 0), 0u) << error.substr(0, 200);
        EXPECT_LT(error.size(), 200u);
        // The steps of the good lines before the refused one are not handed over.
        EXPECT_TRUE(steps.empty());
    }
}

std::vector<ScriptStep> Parsed(const std::string& text) {
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_TRUE(ParseScript(text, steps, error)) << error;
    return steps;
}

TEST(Script, ClicksBecomeMovePressAndReleaseEachFollowedByAPause) {
    auto steps = Parsed("click 10 20 right\ndblclick 5 6\n");
    std::vector<StepKind> kinds;
    for (const ScriptStep& step : steps) {
        kinds.push_back(step.kind);
        EXPECT_DOUBLE_EQ(step.delayAfter, 0.05);
    }
    using K = StepKind;
    // A click gives 3 steps and a double click 5, with one move and two presses, so the second
    // command starts at index 3.
    EXPECT_EQ(kinds,
              (std::vector<K>{K::move, K::down, K::up, K::move, K::down, K::up, K::down, K::up}));
    EXPECT_EQ(steps[0].x, 10);
    EXPECT_EQ(steps[0].y, 20);
    EXPECT_TRUE(steps[1].right);
    EXPECT_TRUE(steps[2].right);
    EXPECT_FALSE(steps[4].right);
    EXPECT_EQ(steps[3].x, 5);
}

TEST(Script, BlankCommentAndCrLfLinesAreIgnored) {
    auto steps = Parsed("\r\n   \n# move 1 2\n  # wait 3\nwait 2.5\r\nwait .25\nquit\n");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_DOUBLE_EQ(steps[0].delayAfter, 2.5);
    EXPECT_DOUBLE_EQ(steps[1].delayAfter, 0.25);
    EXPECT_EQ(steps[2].kind, StepKind::quit);
    EXPECT_DOUBLE_EQ(steps[2].delayAfter, 0);
}

struct KeyCase {
    const char* text;
    std::vector<std::pair<int, int>> strokes;  // character, scan code
};

class KeyText : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyText, TypesEachCharacterAndNamedKey) {
    std::vector<std::pair<int, int>> typed;
    for (const KeyStroke& stroke : KeyStrokesOf(GetParam().text))
        typed.push_back({stroke.character, stroke.scanCode});
    EXPECT_EQ(typed, GetParam().strokes);
}

// Plain characters carry scan code 0, and keys without a character carry character 0. Ctrl with a
// letter gives its place in the alphabet, 3 for c, in either case, and Alt gives the scan code
// alone. A name that is not known, such as F13 or lower-case enter, is typed out character by
// character, brackets included, and Lt stands for a literal opening bracket.
INSTANTIATE_TEST_SUITE_P(
    Texts, KeyText,
    ::testing::Values(
        KeyCase{"a b", {{'a', 0}, {' ', 0}, {'b', 0}}},
        KeyCase{"<Enter><Esc><Backspace><Tab>", {{13, 28}, {27, 1}, {8, 14}, {9, 15}}},
        KeyCase{"<F1><F10><Up><Down><Left><Right>",
                {{0, 59}, {0, 68}, {0, 72}, {0, 80}, {0, 75}, {0, 77}}},
        KeyCase{"\xC3\xA9t\xC3\xA9", {{0x82, 0}, {'t', 0}, {0x82, 0}}},  // été in UTF-8
        // € only for a running program (KeyStroke::unicode); a stray byte: no key
        KeyCase{"\xE2\x82\xAC\xE9x", {{0, 0}, {'x', 0}}},
        KeyCase{"<F11><F12><Home><End><PgUp><PgDn><Insert><Delete>",
                {{0, 133}, {0, 134}, {0, 71}, {0, 79}, {0, 73}, {0, 81}, {0, 82}, {0, 83}}},
        KeyCase{"<Ctrl+A><Ctrl+c><Ctrl+Z><Alt+Q><Alt+m><Alt+L>",
                {{1, 30}, {3, 46}, {26, 44}, {0, 16}, {0, 50}, {0, 38}}},
        KeyCase{"<Lt>Enter>",
                {{'<', 0}, {'E', 0}, {'n', 0}, {'t', 0}, {'e', 0}, {'r', 0}, {'>', 0}}},
        KeyCase{"<F13><F0><Ctrl+1><enter><",
                {{'<', 0}, {'F', 0}, {'1', 0}, {'3', 0}, {'>', 0}, {'<', 0}, {'F', 0},
                 {'0', 0}, {'>', 0}, {'<', 0}, {'C', 0}, {'t', 0}, {'r', 0}, {'l', 0},
                 {'+', 0}, {'1', 0}, {'>', 0}, {'<', 0}, {'e', 0}, {'n', 0}, {'t', 0},
                 {'e', 0}, {'r', 0}, {'>', 0}, {'<', 0}}}),
    [](const auto& info) { return CaseName(info.param.text, info.index); });

// A character code page 437 lacks is kept for a running program's terminal,
// and the launcher's own keyboard reading passes over it.
TEST(Script, ACharacterWithoutCodePageFormIsKeptForAProgram) {
    std::vector<KeyStroke> strokes = KeyStrokesOf("\xE2\x82\xAC!");
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].unicode, U'\u20AC');
    EXPECT_EQ(strokes[1].unicode, 0u);
    ResetMachine(nullptr, "/tmp");
    for (const KeyStroke& stroke : strokes) PushKey(Pc(), stroke);
    EXPECT_EQ(ReadKey(), "!");
    EXPECT_EQ(ReadKey(), "");
}

TEST(Script, KeyTypesEverythingAfterTheFirstBlank) {
    // The first blank ends the command; the second and the trailing one are typed.
    auto steps = Parsed("key  x \n");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].keyStroke.character, ' ');
    EXPECT_EQ(steps[1].keyStroke.character, 'x');
    EXPECT_EQ(steps[2].keyStroke.character, ' ');
    EXPECT_DOUBLE_EQ(steps[2].delayAfter, 0.05);
}

TEST(Script, ShotsAndTextDumpsNameTheirFiles) {
    // A final word pointer is taken off the name, while other blanks stay in it.
    auto steps = Parsed("shot out/a b.png pointer\nshot plain.png\ntext screen.txt\n");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].file, "out/a b.png");
    EXPECT_TRUE(steps[0].withPointer);
    EXPECT_EQ(steps[1].file, "plain.png");
    EXPECT_FALSE(steps[1].withPointer);
    EXPECT_EQ(steps[2].kind, StepKind::textDump);
    EXPECT_EQ(steps[2].file, "screen.txt");
}

TEST(Script, ClockGivesLocalSecondsSince1970) {
    auto steps =
        Parsed("clock 2026-06-15 10:00:00\nclock 2024-02-29 23:59:59\nclock 1970-01-01 00:00:00\n");
    ASSERT_EQ(steps.size(), 3u);
    // Day 20619 since 1970 times 86400, plus 36000 for ten hours: the written time is counted as
    // it stands, with no zone shift.
    EXPECT_DOUBLE_EQ(steps[0].clockTime, 1781517600.0);
    EXPECT_DOUBLE_EQ(steps[1].clockTime, 1709251199.0);
    EXPECT_DOUBLE_EQ(steps[2].clockTime, 0.0);
}

}  // namespace
