#pragma once

// The keys ReadKey gives (BIOS codes) as a terminal sends them to a program.

#include <string>

struct KeyStroke;
struct VTerm;

// Keys whose bytes depend on the terminal's modes (cursor keys, keypad,
// Enter) go through `vt`, which hands them to its output; printable text as
// UTF-8 and control codes are appended to `input` directly.
void SendKey(VTerm* vt, KeyStroke key, std::string& input);
