/*
 * Converts text between code page 437 and UTF-8 in both directions and checks the round trip,
 * known characters and the replacement of what cannot be converted. The screen conversion is
 * checked apart, since it draws control codes as pictures where the plain one keeps them.
 */
#include "display/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, EveryByteGoesToUtf8AndBack) {
    std::string all;
    for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
    std::string utf8 = Cp437ToUtf8(all);
    EXPECT_EQ(Utf8ToCp437(utf8), all);
    for (int code = 128; code < 256; ++code) {
        EXPECT_GE(Cp437ToUtf8(std::string(1, static_cast<char>(code))).size(), 2u)
            << code;  // never ASCII
    }
}

TEST(Cp437, KnownLettersAndSigns) {
    struct Case {
        std::string cp437;
        std::string utf8;
    };
    // Some literals are split because a hex escape takes in all the hex digits after it: "\x82er"
    // would read the e as part of the number.
    const Case cases[] = {
        {"Cr\x82"
         "er",
         "Créer"},
        {"\x8A\x88\x85\x83\x87\x93\x97\x8C\x90", "èêàâçôùîÉ"},
        {"\xC9\xCD\xBB", "╔═╗"},
        {"\xE1\xF8\xFF", "ß°\u00A0"},
        {"\x9E", "₧"},
        {"C:\\ORVANE", "C:\\ORVANE"},
    };
    for (const Case& text : cases) {
        EXPECT_EQ(Cp437ToUtf8(text.cp437), text.utf8);
        EXPECT_EQ(Utf8ToCp437(text.utf8), text.cp437);
    }
}

TEST(Cp437, WhatHasNoFormBecomesAQuestionMark) {
    const std::pair<std::string, std::string> cases[] = {
        {"€uro", "?uro"},  // not in the code page
        {"😀", "?"},        // four bytes, one character
        {"a\xFF"
         "b",
         "a?b"},             // not UTF-8 at all
        {"\xC3", "?"},       // cut short
        {"\xC0\xAF", "??"},  // an overlong slash is no slash
        {"\xE0\x80\xAF", "???"},
    };
    for (const auto& [utf8, cp437] : cases) EXPECT_EQ(Utf8ToCp437(utf8), cp437) << utf8;
}

}  // namespace

TEST(Cp437, TheScreenShowsControlCodesAsTheirPictures) {
    EXPECT_EQ(Cp437ScreenToUtf8("\x01\x03\x1f\x7f"
                                "A\x82"),
              "☺♥▼⌂Aé");
    EXPECT_EQ(Cp437ToUtf8("\x01"), "\x01");  // names and commands keep the byte itself
}
