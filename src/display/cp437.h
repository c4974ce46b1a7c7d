#pragma once

#include <cstdint>
#include <string>

// Code page 437 inside the program, UTF-8 outside it. A character with no
// code page 437 form becomes `missing`.
std::string Cp437ToUtf8(const std::string& text);
std::string Utf8ToCp437(const std::string& text, char missing = '?');
// As the screen shows it: the control codes 1 to 31 and 127 as their pictures.
std::string Cp437ScreenToUtf8(const std::string& text);
// The screen cell that shows a Unicode character: its code page 437 form,
// the picture of a control code, a near stand-in (a rounded corner as a
// square one, a typographic quote as a straight one), or '?' for the rest.
uint8_t Cp437CellOf(char32_t code);
// The code point of one whole UTF-8 character; 0 when the text is not
// exactly one well-formed character.
char32_t CodePointOf(const std::string& character);
