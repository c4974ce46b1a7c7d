/*
 * Checks how the menu files are split into lines and typed values, and how they are written so
 * that they read back the same. The two parse functions are tried on single lines; LineReader
 * applies such forms to a whole buffer in order, keeping the line number and the cause of the
 * first failure. LineWriter is tested last by feeding its bytes to a LineReader, which must be
 * asked for the forms in the order they were written.
 */
#include "menu/line_forms.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueLine, TakesTheValueTheWayTheFilesMeanIt) {
    struct Case {
        const char* line;
        const char* value;
    } cases[] = {
        {"C:\\orvane", "C:\\orvane"},
        {"   12\\", "12\\"},                        // leading blanks skipped
        {"11\\, rest", "11\\"},                     // ends at the first comma
        {"\"JEUX, DIVERS\" tail", "JEUX, DIVERS"},  // quoted: runs to the next quote
        {"  \" lead\"", " lead"},
        {"\"never closed", "never closed"},
        {"trailing  ", "trailing  "},
        {"", ""},
    };
    // Blanks are dropped only before the value: those after it stay, and so do those inside
    // quotes. Without quotes a comma ends the value; within them it is part of it.
    for (const Case& c : cases) EXPECT_EQ(ParseValueLine(c.line), c.value) << c.line;
}

// Blanks around the number are accepted, any other character refuses the line. A number too large
// is not refused but cut to 1000000000.
TEST(NumberLine, AcceptsOneIntegerAndNothingElse) {
    struct Case {
        const char* line;
        bool accepted;
        long number;
    } cases[] = {
        {"3", true, 3},
        {"  17", true, 17},
        {"0  ", true, 0},
        {"-2", true, -2},
        {"99999999999999", true, 1000000000},
        {"3a", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"3,4", false, 0},
        {"-", false, 0},
        {"x3", false, 0},
    };
    for (const Case& c : cases) {
        long number = -77;
        EXPECT_EQ(ParseNumberLine(c.line, number), c.accepted) << c.line;
        // What number holds after a refusal is left open here, so callers should go by the
        // returned bool.
        if (c.accepted) {
            EXPECT_EQ(number, c.number) << c.line;
        }
    }
}

TEST(LineReader, ReadsTheFormsInOrderAndCountsLines) {
    // CR LF, then a bare LF, then a last line without any ending.
    LineReader reader(" JEUX, DIVERS \r\n  2\r\n\"11\\,x\"\nlast");
    std::string text, value, tail;
    long number = 0;
    ASSERT_TRUE(reader.ReadText(text));
    ASSERT_TRUE(reader.ReadNumber(number));
    ASSERT_TRUE(reader.ReadValue(value));
    ASSERT_TRUE(reader.ReadText(tail));
    EXPECT_EQ(text, " JEUX, DIVERS ");
    EXPECT_EQ(number, 2);
    EXPECT_EQ(value, "11\\,x");
    EXPECT_EQ(tail, "last");
    EXPECT_EQ(reader.lineNumber(), 4);
    EXPECT_FALSE(reader.ReadText(tail));
    EXPECT_EQ(reader.cause(), "fin de fichier inattendue, ligne 5");
}

// The last CR LF ends the second line and does not begin a third. The preset x shows that an empty
// line really overwrites the target.
TEST(LineReader, EmptyLinesAreLines) {
    LineReader reader("\r\n\r\n");
    std::string first = "x", second = "x", third;
    EXPECT_TRUE(reader.ReadText(first));
    EXPECT_TRUE(reader.ReadText(second));
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "");
    EXPECT_FALSE(reader.ReadText(third));
}

// The third argument is how many entries are already taken: 40 before and 5 more make 45, above
// 44, and the message gives that sum. The literals are split after \x82 because the e that follows
// would be read as another hexadecimal digit.
TEST(LineReader, RefusesBadCountsWithTheirLine) {
    struct Case {
        const char* bytes;
        int most;
        int before;
        const char* cause;
    } cases[] = {
        {"x\r\n", 44, 0, "nombre attendu, ligne 1"},
        {"45\r\n", 44, 0,
         "trop d'entr\x82"
         "es (45, au plus 44), ligne 1"},
        {"5\r\n", 44, 40,
         "trop d'entr\x82"
         "es (45, au plus 44), ligne 1"},
        {"-1\r\n", 30, 0, "nombre n\x82gatif (-1), ligne 1"},
        {"", 30, 0, "fin de fichier inattendue, ligne 1"},
    };
    for (const Case& c : cases) {
        LineReader reader(c.bytes);
        int count = -5;
        EXPECT_FALSE(reader.ReadCount(count, c.most, c.before)) << c.bytes;
        // A refused count leaves the caller's variable as it was.
        EXPECT_EQ(count, -5) << c.bytes;
        EXPECT_EQ(reader.cause(), c.cause) << c.bytes;
    }
    LineReader fits("4\r\n");
    int count = 0;
    // 40 and 4 make exactly 44: the limit itself is still accepted.
    EXPECT_TRUE(fits.ReadCount(count, 44, 40));
    EXPECT_EQ(count, 4);
}

TEST(LineReader, TheFirstFailureStopsEveryLaterRead) {
    LineReader reader("x\r\nmore\r\n");
    long number = 0;
    std::string text;
    EXPECT_FALSE(reader.ReadNumber(number));
    // The second line is readable text, yet it is refused: after a failure the reader stays failed
    // and keeps the first cause. A caller can thus chain reads and check once.
    EXPECT_FALSE(reader.ReadText(text));
    EXPECT_EQ(reader.cause(), "nombre attendu, ligne 1");
}

TEST(LineWriter, WritesCrLfLinesThatReadBackTheSame) {
    LineWriter writer;
    writer.Text(" JEUX, DIVERS");
    writer.Number(3);
    writer.Value("C:\\orvane");
    writer.Value("C:\\jeux, vieux");
    writer.Value(" blanc");
    writer.Text("two\r\nlines");
    // Value adds quotes where reading would lose something, at a comma or a leading blank. Text
    // adds none, and turns CR and LF into one space each, so a text cannot break into two lines.
    EXPECT_EQ(
        writer.bytes(),
        " JEUX, DIVERS\r\n3\r\nC:\\orvane\r\n\"C:\\jeux, vieux\"\r\n\" blanc\"\r\ntwo  lines\r\n");

    LineReader reader(writer.bytes());
    std::string text, home, comma, blank;
    long number = 0;
    ASSERT_TRUE(reader.ReadText(text) && reader.ReadNumber(number) && reader.ReadValue(home) &&
                reader.ReadValue(comma) && reader.ReadValue(blank));
    EXPECT_EQ(text, " JEUX, DIVERS");
    EXPECT_EQ(home, "C:\\orvane");
    EXPECT_EQ(comma, "C:\\jeux, vieux");
    EXPECT_EQ(blank, " blanc");
}

}  // namespace
