/*
 * Writes program output to a Teletype in text mode and reads the rows of the screen back. The
 * Teletype draws on the same machine that TextRow and Pc read, so each case first resets it.
 */
#include "display/teletype.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/machine.h"
#include "display/platform.h"
#include "fake_host.h"

namespace {

std::vector<std::string> Rows(int count) {
    std::vector<std::string> rows;
    for (int row = 1; row <= count; ++row) rows.push_back(TextRow(row));
    return rows;
}

TEST(Teletype, ShowsOutputAsATerminalWould) {
    struct Case {
        const char* name;
        std::vector<std::string> chunks;  // as read, possibly split anywhere
        std::vector<std::string> rows;
    };
    // A line feed moves down in the same column, so cd starts at column 3. A row of exactly 80
    // characters does not wrap until another one comes, so CR LF leads to row 2, not row 3.
    const Case cases[] = {
        {"carriage return", {"abc\rX\r\n"}, {"Xbc", ""}},
        {"line feed keeps the column", {"ab\ncd"}, {"ab", "  cd"}},
        {"backspace", {"abc\b\bZ"}, {"aZc"}},
        {"tab stops", {"a\tb\tc"}, {"a       b       c"}},
        {"colours dropped", {"\x1b[1;31mrouge\x1b[0m \x1b]0;title\x07ok\x1b(B!"}, {"rouge ok!"}},
        {"title ended by ESC backslash", {"\x1b]2;t\x1b\\done"}, {"done"}},
        {"UTF-8 split across reads", {"caf\xc3", "\xa9 \xe2\x95", "\x94"}, {"caf\x82 \xC9"}},
        {"no code page form", {"\xe2\x82\xac\xff!"}, {"?\?!"}},
        {"full line then CR LF",
         {std::string(80, '=') + "\r\nnext"},
         {std::string(80, '='), "next"}},
        {"long line wraps", {std::string(82, '-')}, {std::string(80, '-'), "--"}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        ResetMachine(nullptr, "/tmp");
        SetTextMode();
        Teletype teletype;
        // One object takes all the chunks, as it must remember a UTF-8 character begun in one and
        // ended in the next.
        for (const std::string& chunk : example.chunks) teletype.Write(chunk);
        EXPECT_EQ(Rows(static_cast<int>(example.rows.size())), example.rows);
    }
}

TEST(Teletype, ScrollsAtTheBottom) {
    ResetMachine(nullptr, "/tmp");
    SetTextMode();
    Teletype teletype;
    // The 27 line ends would leave the cursor on row 28; with 25 rows the screen moves up 3.
    for (int line = 1; line <= 27; ++line) teletype.Write("line " + std::to_string(line) + "\r\n");
    EXPECT_EQ(TextRow(1), "line 4");
    EXPECT_EQ(TextRow(24), "line 27");
    EXPECT_EQ(TextRow(25), "");
    EXPECT_EQ(Pc().vga.cursorRow, 25);
}

}  // namespace
