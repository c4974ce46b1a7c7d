#pragma once

#include <string>

// Code page 437 inside the program, UTF-8 outside it. A character with no
// code page 437 form becomes '?'.
std::string Cp437ToUtf8(const std::string& text);
std::string Utf8ToCp437(const std::string& text);
