#pragma once

// The codes the BIOS keyboard gives for the keys of a PC keyboard, whatever
// host the key was typed on: ReadKey hands them over as they are.

#include <optional>
#include <vector>

#include "display/machine.h"

// The keys that type no text of their own.
enum class PcKey {
    enter,
    escape,
    backspace,
    tab,
    up,
    down,
    left,
    right,
    home,
    end,
    pageUp,
    pageDown,
    insert,
    del,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
};

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The keystroke of a key with its modifiers (Alt over Ctrl over Shift, as
// the BIOS ranks them).
KeyStroke BiosKeyStroke(PcKey key, KeyModifiers modifiers);

// Ctrl+letter (codes 1 to 26 with the letter's scan code) and Alt+letter or
// Alt+digit (0 then a scan code); none without Ctrl or Alt, where the
// character is typed as text instead.
std::optional<KeyStroke> BiosChordStroke(char letterOrDigit, KeyModifiers modifiers);

// Typed UTF-8 text as code page 437 keystrokes; a character with no code
// page 437 form, or a control character, is dropped.
std::vector<KeyStroke> TypedTextStrokes(const char* utf8);
