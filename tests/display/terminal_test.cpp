/*
 * Checks a terminal emulator from both ends: bytes a program writes must appear as characters and
 * colours in the VGA text state, and key strokes must come out as the bytes a program expects.
 * Output goes through Show, which feeds Write and then copies the screen with Refresh; what the
 * terminal sends, keys and replies alike, is collected with TakeInput. Parameterized suites hold
 * the tables of cases, while single tests cover state that lasts over several calls, such as the
 * cursor, the changed rows and characters split between writes.
 */
#include "display/terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/machine.h"
#include "display/terminal_colours.h"

namespace {

struct Cell {
    int row;  // from 0
    int column;
    uint8_t character;
    // 0 to 15 in the adapter's order, where red is 4 and blue is 1; blinking adds 16, so a
    // blinking 7 is expected as 23.
    int colour;
    int paper;
};

struct ScreenCase {
    const char* name;
    std::string output;
    std::vector<Cell> cells;
};

// Write is not given vga, so its effect shows there only after Refresh. Expectations on vga belong
// after a Show.
void Show(Terminal& terminal, const std::string& output, VgaState& vga) {
    terminal.Write(output.data(), output.size());
    terminal.Refresh(vga);
}

class TerminalScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(TerminalScreen, ShowsEachCellAsTheAdapterDoes) {
    VgaState vga;
    Terminal terminal;
    Show(terminal, GetParam().output, vga);
    for (const Cell& cell : GetParam().cells) {
        // Cells lie row after row: with 80 columns, row 24, column 79 is 24 * 80 + 79 = 1999.
        size_t at = size_t(cell.row) * textColumns + cell.column;
        SCOPED_TRACE("row " + std::to_string(cell.row) + " column " + std::to_string(cell.column));
        EXPECT_EQ(vga.textChars[at], cell.character);
        EXPECT_EQ(vga.textColours[at], cell.colour);
        EXPECT_EQ(vga.textPapers[at], cell.paper);
    }
}

// ANSI counts red as 1 and blue as 4, the adapter the reverse, so code 31 gives 4 and code 34
// gives 1. Palette entry 196 is pure red (255, 0, 0), nearer to dark red (170, 0, 0) than to
// bright red (255, 85, 85), hence 4. In the scrolling case, rows 1 to 3 hold "1", "2", "3"; two
// line feeds at the bottom of the region move "3" up to row 1 and leave row 2 blank, while "top"
// stays outside. A rounded corner falls back to the square one, and the euro sign to '?'.
INSTANTIATE_TEST_SUITE_P(
    Outputs, TerminalScreen,
    ::testing::Values(
        ScreenCase{"indexedColoursAreTheAdaptersOwn",
                   "\x1b[31mr\x1b[33my\x1b[37mw\x1b[90mg\x1b[93mY\x1b[97mW\x1b[34;43mb",
                   {{0, 0, 'r', 4, 0},
                    {0, 1, 'y', 6, 0},
                    {0, 2, 'w', 7, 0},
                    {0, 3, 'g', 8, 0},
                    {0, 4, 'Y', 14, 0},
                    {0, 5, 'W', 15, 0},
                    {0, 6, 'b', 1, 6}}},
        ScreenCase{"boldBrightensTheDarkColours",
                   "\x1b[1mw\x1b[32mg\x1b[22mh\x1b[0md",
                   {{0, 0, 'w', 15, 0}, {0, 1, 'g', 10, 0}, {0, 2, 'h', 2, 0}, {0, 3, 'd', 7, 0}}},
        ScreenCase{"otherColoursTakeTheNearest",
                   "\x1b[38;5;196ma\x1b[38;2;255;255;0mb\x1b[38;5;240mc\x1b[48;2;0;0;170md",
                   {{0, 0, 'a', 4, 0}, {0, 1, 'b', 14, 0}, {0, 2, 'c', 8, 0}, {0, 3, 'd', 8, 1}}},
        ScreenCase{
            "reverseAndBlink", "\x1b[7mr\x1b[27;5mb", {{0, 0, 'r', 0, 7}, {0, 1, 'b', 7 + 16, 0}}},
        ScreenCase{"accentsAndBoxDrawingInCodePage437",
                   "\xc3\xa9\xc3\xa0\xe2\x94\x80\xe2\x94\x8c\xe2\x95\x94\xe2\x95\xad\xe2\x82\xac",
                   {{0, 0, 0x82, 7, 0},
                    {0, 1, 0x85, 7, 0},
                    {0, 2, 0xC4, 7, 0},
                    {0, 3, 0xDA, 7, 0},
                    {0, 4, 0xC9, 7, 0},
                    {0, 5, 0xDA, 7, 0},
                    {0, 6, '?', 7, 0}}},
        ScreenCase{"lineDrawingCharacterSets",
                   "\x1b(0lqk\x1b(B\x1b)0\x0emxj\x0fz",
                   {{0, 0, 0xDA, 7, 0},
                    {0, 1, 0xC4, 7, 0},
                    {0, 2, 0xBF, 7, 0},
                    {0, 3, 0xC0, 7, 0},
                    {0, 4, 0xB3, 7, 0},
                    {0, 5, 0xD9, 7, 0},
                    {0, 6, 'z', 7, 0}}},
        ScreenCase{"theAlternateScreenGivesTheMainOneBack",
                   "main\x1b[?1049h\x1b[2J\x1b[Halt\x1b[?1049l",
                   {{0, 0, 'm', 7, 0}, {0, 3, 'n', 7, 0}}},
        ScreenCase{"scrollingRegion",
                   "top\r\n1\r\n2\r\n3\x1b[2;4r\x1b[4;1H\n\n\x1b[r",
                   {{0, 0, 't', 7, 0}, {1, 0, '3', 7, 0}, {2, 0, ' ', 7, 0}}},
        ScreenCase{"theWholeScreenReversed",
                   "\x1b[?5hr\x1b[7mn",
                   {{0, 0, 'r', 0, 7}, {0, 1, 'n', 7, 0}, {5, 5, ' ', 0, 7}}},
        ScreenCase{"erasingWithAColourFillsWithIt",
                   "\x1b[44m\x1b[2J\x1b[0m",
                   {{0, 0, ' ', 7, 1}, {24, 79, ' ', 7, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalCursor, FollowsTheProgramAndItsVisibility) {
    VgaState vga;
    Terminal terminal;
    Show(terminal, "\x1b[5;10H", vga);
    // Cursor positions count from 1, as in the escape sequence, while the cells of ScreenCase
    // count from 0.
    EXPECT_EQ(vga.cursorRow, 5);
    EXPECT_EQ(vga.cursorColumn, 10);
    EXPECT_TRUE(vga.cursorShown);
    Show(terminal, "\x1b[?25l", vga);
    EXPECT_FALSE(vga.cursorShown);
    // Refresh leaves nothing pending, even when the output touched just the cursor's visibility.
    EXPECT_FALSE(terminal.Changed());
    // The carriage return goes back from column 10 to column 1, so the 80 characters fill row 5
    // exactly. The wrap to row 6 waits for a further character.
    Show(terminal, "\x1b[?25h\r" + std::string(80, '='), vga);
    EXPECT_EQ(vga.cursorRow, 5);
    EXPECT_EQ(vga.cursorColumn, 80) << "a full row leaves the cursor on its last column";
}

TEST(TerminalCursor, RefreshCopiesOnlyRowsThatChanged) {
    VgaState vga;
    Terminal terminal;
    // A first Show comes before the mark is planted, so that whatever the first refresh copies
    // cannot wipe it out.
    Show(terminal, "a", vga);
    vga.textChars[textColumns * 3] = 'Z';  // not the terminal's: left alone until row 4 changes
    Show(terminal, "b", vga);
    EXPECT_EQ(vga.textChars[textColumns * 3], 'Z');
    Show(terminal, "\x1b[4;1Hc", vga);
    EXPECT_EQ(vga.textChars[textColumns * 3], 'c');
}

struct KeyCase {
    const char* name;
    std::string modes;  // output that sets the terminal's modes first
    // Character in code page 437, scan code, then optionally a Unicode character for what the code
    // page lacks.
    KeyStroke key;
    std::string sent;
};

class TerminalKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TerminalKeys, ReachTheProgramAsATerminalSendsThem) {
    VgaState vga;
    Terminal terminal;
    Show(terminal, GetParam().modes, vga);
    // Taken and dropped, so that anything the mode output caused to be sent is not counted as the
    // key's bytes.
    terminal.TakeInput();
    terminal.Key(GetParam().key);
    EXPECT_EQ(terminal.TakeInput(), GetParam().sent);
}

// The character alone does not decide: 8 with scan code 14 is the backspace key and sends 0x7F,
// but 8 with scan code 35 is Ctrl+H and sends 0x08. With character 0 the scan code chooses the
// sequence, and mode ?1h turns the arrows' and Home's "ESC [" into "ESC O". The literal for alt1
// is in two pieces because "\x1b1" would be read as one hexadecimal escape.
INSTANTIATE_TEST_SUITE_P(
    Keys, TerminalKeys,
    ::testing::Values(
        KeyCase{"letter", "", {'a', 30}, "a"}, KeyCase{"accent", "", {0x82, 0}, "\xc3\xa9"},
        KeyCase{"notInCodePage437", "", {0, 0, U'\u20AC'}, "\xe2\x82\xac"},
        KeyCase{"enter", "", {13, 28}, "\r"}, KeyCase{"backspace", "", {8, 14}, "\x7f"},
        KeyCase{"ctrlH", "", {8, 35}, "\b"}, KeyCase{"ctrlJ", "", {10, 36}, "\n"},
        KeyCase{"ctrlM", "", {13, 50}, "\r"}, KeyCase{"ctrlI", "", {9, 23}, "\t"},
        KeyCase{"ctrlC", "", {3, 46}, "\x03"}, KeyCase{"escape", "", {27, 1}, "\x1b"},
        KeyCase{"tab", "", {9, 15}, "\t"}, KeyCase{"shiftTab", "", {0, 15}, "\x1b[Z"},
        KeyCase{"up", "", {0, 72}, "\x1b[A"},
        KeyCase{"upInApplicationMode", "\x1b[?1h", {0, 72}, "\x1bOA"},
        KeyCase{"home", "", {0, 71}, "\x1b[H"},
        KeyCase{"homeInApplicationMode", "\x1b[?1h", {0, 71}, "\x1bOH"},
        KeyCase{"end", "", {0, 79}, "\x1b[F"}, KeyCase{"pageUp", "", {0, 73}, "\x1b[5~"},
        KeyCase{"pageDown", "", {0, 81}, "\x1b[6~"}, KeyCase{"insert", "", {0, 82}, "\x1b[2~"},
        KeyCase{"delete", "", {0, 83}, "\x1b[3~"}, KeyCase{"f1", "", {0, 59}, "\x1bOP"},
        KeyCase{"f5", "", {0, 63}, "\x1b[15~"}, KeyCase{"f10", "", {0, 68}, "\x1b[21~"},
        KeyCase{"f12", "", {0, 134}, "\x1b[24~"}, KeyCase{"ctrlRight", "", {0, 116}, "\x1b[1;5C"},
        KeyCase{"altX", "", {0, 45}, "\x1bx"},
        KeyCase{"alt1",
                "",
                {0, 120},
                "\x1b"
                "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalReplies, AnswerTheProgramsQueries) {
    VgaState vga;
    Terminal terminal;
    Show(terminal, "\x1b[3;7H\x1b[6n", vga);
    // The reply leaves by the same way as typed keys, and gives the row and column counted from 1.
    EXPECT_EQ(terminal.TakeInput(), "\x1b[3;7R");
}

TEST(TerminalColours, TheSixteenAreOneToOneAndOthersNearest) {
    for (int ansi = 0; ansi < 16; ++ansi) {
        // Going from a colour to its RGB value and back must give the same colour, which also
        // requires that no two of the sixteen share a value.
        std::array<uint8_t, 3> rgb = VgaRgb(vgaOfAnsi[ansi]);
        EXPECT_EQ(NearestVgaColour(rgb[0], rgb[1], rgb[2]), vgaOfAnsi[ansi]) << ansi;
    }
    // Grey 100 is 15 away from dark grey (85) but 70 from light grey (170); 200 is 30 from 170 and
    // 55 from white.
    EXPECT_EQ(NearestVgaColour(100, 100, 100), 8);
    EXPECT_EQ(NearestVgaColour(200, 200, 200), 7);
    EXPECT_EQ(NearestVgaColour(250, 250, 250), 15);
    EXPECT_EQ(NearestVgaColour(230, 230, 0), 14);
}

}  // namespace

namespace {

// Output comes as the program's reads give it, split anywhere.
TEST(TerminalOutput, SplitAnywhereAndScrollingAtTheBottom) {
    VgaState vga;
    Terminal terminal;
    // The first cut falls inside the two bytes of é, the second after two of the three bytes of
    // the double corner, so the decoder must keep an unfinished character from one Write to the
    // next.
    for (std::string chunk : {"caf\xc3", "\xa9 \xe2\x95", "\x94\r\n"}) Show(terminal, chunk, vga);
    EXPECT_EQ(vga.textChars[0], 'c');
    EXPECT_EQ(vga.textChars[3], 0x82);
    EXPECT_EQ(vga.textChars[5], 0xC9);
    for (int line = 1; line <= 27; ++line)
        Show(terminal, "ligne " + std::to_string(line) + "\r\n", vga);
    EXPECT_EQ(vga.textChars[0], 'l');
    EXPECT_EQ(vga.textChars[6], '4') << "the first rows scrolled away";
    EXPECT_EQ(vga.cursorRow, 25);
}

}  // namespace
