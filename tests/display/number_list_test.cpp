/*
 * Checks the reader that takes whole numbers one at a time from a text. Next delivers values until
 * it returns false, and cause() then tells why, with a line number. Running out of text is
 * reported as a cause too, even after a faultless list, so a caller that knows how many values it
 * needs has to stop asking by itself.
 */
#include "display/number_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"

namespace {

struct NumberListCase {
    std::string bytes;
    std::vector<int> values;  // read in order before the reader stops
    std::string cause;        // why it stops
};

class NumberListReaderTest : public ::testing::TestWithParam<NumberListCase> {};

TEST_P(NumberListReaderTest, ReadsValuesThenSaysWhyItStopped) {
    const NumberListCase& c = GetParam();
    NumberListReader reader(c.bytes);
    std::vector<int> read;
    int value = 0;
    while (reader.Next(value)) read.push_back(value);
    EXPECT_EQ(read, c.values);
    EXPECT_EQ(reader.cause(), c.cause);
}

// Blanks and line breaks may surround a comma or replace it, but two commas in a row lack a number
// between them, and a tab is no separator. The limits are those of 16 bits: 32767 and -32768 pass,
// 32768 stops the reader.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberListReaderTest,
    ::testing::Values(
        NumberListCase{"1,2,3", {1, 2, 3}, "fin de fichier inattendue, ligne 1"},
        NumberListCase{"0,1,1\r\n-5 +7,\r\n\r\n  8",
                       {0, 1, 1, -5, 7, 8},
                       "fin de fichier inattendue, ligne 4"},
        // the empty line after the last break is not blamed
        NumberListCase{"4\r\n5,\r\n", {4, 5}, "fin de fichier inattendue, ligne 2"},
        NumberListCase{"", {}, "fin de fichier inattendue, ligne 1"},
        NumberListCase{"1 , 2 ,3", {1, 2, 3}, "fin de fichier inattendue, ligne 1"},
        NumberListCase{"1\n2a,3", {1}, "nombre attendu, ligne 2"},
        NumberListCase{"7,,8", {7}, "nombre attendu, ligne 1"},
        NumberListCase{"-", {}, "nombre attendu, ligne 1"},
        NumberListCase{"1\t2", {}, "nombre attendu, ligne 1"},
        NumberListCase{"32767,-32768,32768", {32767, -32768}, "nombre hors limites, ligne 1"},
        NumberListCase{"\n\n99999999999999999999", {}, "nombre hors limites, ligne 3"},
        // a DOS end-of-file mark ends the data
        NumberListCase{"6,9\r\n\x1A"
                       "12,13",
                       {6, 9},
                       "fin de fichier inattendue, ligne 1"}),
    [](const auto& info) { return CaseName(info.param.bytes, info.index); });

TEST(NumberListReaderLineTest, CountsTheLineOfTheValueJustRead) {
    NumberListReader reader("1\r\n\r\n2,3\n4");
    int value = 0;
    std::vector<int> lines;
    while (reader.Next(value)) lines.push_back(reader.line());
    EXPECT_EQ(lines, (std::vector<int>{1, 3, 3, 4}));
}

}  // namespace
