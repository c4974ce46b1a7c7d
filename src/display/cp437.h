#pragma once

#include <string>

// Code page 437 inside the program, UTF-8 outside it. A character with no
// code page 437 form becomes `missing`.
std::string Cp437ToUtf8(const std::string& text);
std::string Utf8ToCp437(const std::string& text, char missing = '?');
// As the screen shows it: the control codes 1 to 31 and 127 as their pictures.
std::string Cp437ScreenToUtf8(const std::string& text);
