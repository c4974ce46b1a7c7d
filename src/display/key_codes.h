#pragma once

// The PC keyboard as the BIOS hands it to ReadKey: an ordinary key as its
// character, an extended key as character 0 and its scan code, Ctrl+letter as
// the codes 1 to 26, Alt+letter as 0 and the letter's scan code. Every host
// and the script reader take their key codes from here.

#include <cstdint>
#include <string_view>

#include "display/machine.h"

namespace scan {
constexpr uint8_t escape = 1, backspace = 14, tab = 15, enter = 28;
constexpr uint8_t f1 = 59, f10 = 68, f11 = 133, f12 = 134;
constexpr uint8_t home = 71, up = 72, pageUp = 73, left = 75, right = 77;
constexpr uint8_t end = 79, down = 80, pageDown = 81, insert = 82, del = 83;
}  // namespace scan

// The scan code of a letter key (either case), 0 for anything else.
uint8_t LetterScanCode(char letter);

// F1 to F12 (n from 1 to 12).
KeyStroke FunctionKey(int n);
KeyStroke CtrlLetter(char letter);  // {0, 0} when not a letter
KeyStroke AltLetter(char letter);   // {0, 0} when not a letter

// The key a script names between angle brackets ("Enter", "F11", "Ctrl+C",
// "Lt"); false when the name is none of them.
bool NamedKeyStroke(std::string_view name, KeyStroke& stroke);
