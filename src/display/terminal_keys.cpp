/*
 * Turns one keystroke into terminal input by one of two routes: a call on the VTerm, or bytes
 * appended to the caller's string. SendKey chooses the route from the Unicode value first, then
 * the character, and turns to the scan code when both are 0. SendExtended then finds the key by
 * number ranges, a table and a string of letters indexed by scan code.
 */
#include "display/terminal_keys.h"

#include <vterm.h>

#include "display/cp437.h"
#include "display/machine.h"

namespace {

constexpr uint8_t hScan = 35;  // Ctrl+H is 8 as Backspace is; only its scan code tells them apart

// The key and modifiers are plain ints because VTERM_KEY_FUNCTION(n) is integer arithmetic, which
// C++ does not convert back to the enum by itself; SendExtended casts both at the call.
struct ExtendedKey {
    uint8_t scanCode;
    int key;  // VTermKey
    int modifiers;
};

constexpr int none = VTERM_MOD_NONE, shift = VTERM_MOD_SHIFT, alt = VTERM_MOD_ALT,
              ctrl = VTERM_MOD_CTRL;

constexpr ExtendedKey extendedKeys[] = {
    {72, VTERM_KEY_UP, none},
    {80, VTERM_KEY_DOWN, none},
    {75, VTERM_KEY_LEFT, none},
    {77, VTERM_KEY_RIGHT, none},
    {71, VTERM_KEY_HOME, none},
    {79, VTERM_KEY_END, none},
    {73, VTERM_KEY_PAGEUP, none},
    {81, VTERM_KEY_PAGEDOWN, none},
    {82, VTERM_KEY_INS, none},
    {83, VTERM_KEY_DEL, none},
    {15, VTERM_KEY_TAB, shift},
    {141, VTERM_KEY_UP, ctrl},
    {145, VTERM_KEY_DOWN, ctrl},
    {115, VTERM_KEY_LEFT, ctrl},
    {116, VTERM_KEY_RIGHT, ctrl},
    {119, VTERM_KEY_HOME, ctrl},
    {117, VTERM_KEY_END, ctrl},
    {132, VTERM_KEY_PAGEUP, ctrl},
    {118, VTERM_KEY_PAGEDOWN, ctrl},
    {146, VTERM_KEY_INS, ctrl},
    {147, VTERM_KEY_DEL, ctrl},
    {152, VTERM_KEY_UP, alt},
    {160, VTERM_KEY_DOWN, alt},
    {155, VTERM_KEY_LEFT, alt},
    {157, VTERM_KEY_RIGHT, alt},
    {151, VTERM_KEY_HOME, alt},
    {159, VTERM_KEY_END, alt},
    {153, VTERM_KEY_PAGEUP, alt},
    {161, VTERM_KEY_PAGEDOWN, alt},
    {162, VTERM_KEY_INS, alt},
    {163, VTERM_KEY_DEL, alt},
    {133, VTERM_KEY_FUNCTION(11), none},
    {134, VTERM_KEY_FUNCTION(12), none},
    {135, VTERM_KEY_FUNCTION(11), shift},
    {136, VTERM_KEY_FUNCTION(12), shift},
    {137, VTERM_KEY_FUNCTION(11), ctrl},
    {138, VTERM_KEY_FUNCTION(12), ctrl},
    {139, VTERM_KEY_FUNCTION(11), alt},
    {140, VTERM_KEY_FUNCTION(12), alt},
    {14, VTERM_KEY_BACKSPACE, alt},
    {28, VTERM_KEY_ENTER, alt},
    {1, VTERM_KEY_ESCAPE, alt},
    {165, VTERM_KEY_TAB, alt},
    {148, VTERM_KEY_TAB, ctrl},
};

// Alt+letter comes as 0 and the letter's scan code; Alt+1 to Alt+0 as 120 to 129.
constexpr const char* lettersByScan = "................qwertyuiop....asdfghjkl.....zxcvbnm";

// Returns false, with nothing sent, for a scan code it does not know. The ranges, the table and
// the letters share no code, so the order of the tests does not matter; a table entry added inside
// a function key range would never be reached.
bool SendExtended(VTerm* vt, uint8_t scan) {
    if (scan >= 59 && scan <= 68) {  // F1 to F10, then with Shift, Ctrl and Alt
        vterm_keyboard_key(vt, static_cast<VTermKey>(VTERM_KEY_FUNCTION(1 + scan - 59)),
                           VTERM_MOD_NONE);
        return true;
    }
    if (scan >= 84 && scan <= 113) {
        static constexpr VTermModifier modifiers[] = {VTERM_MOD_SHIFT, VTERM_MOD_CTRL,
                                                      VTERM_MOD_ALT};
        // Ten codes a modifier: 97 gives group 1 (Ctrl) and remainder 3, so Ctrl+F4.
        int group = (scan - 84) / 10;
        vterm_keyboard_key(vt, static_cast<VTermKey>(VTERM_KEY_FUNCTION(1 + (scan - 84) % 10)),
                           modifiers[group]);
        return true;
    }
    for (const ExtendedKey& key : extendedKeys) {
        if (key.scanCode == scan) {
            vterm_keyboard_key(vt, static_cast<VTermKey>(key.key),
                               static_cast<VTermModifier>(key.modifiers));
            return true;
        }
    }
    if (scan >= 120 && scan <= 129) {
        // The digit row ends in 0, so 120 to 128 give 1 to 9 and 129 needs its own case.
        vterm_keyboard_unichar(vt, scan == 129 ? '0' : '1' + (scan - 120), VTERM_MOD_ALT);
        return true;
    }
    // The string has 51 characters, so the bound must be tested before indexing; scan code 30
    // gives a, and a dot marks a code without a letter.
    if (scan < 51 && lettersByScan[scan] != '.') {
        vterm_keyboard_unichar(vt, static_cast<uint32_t>(lettersByScan[scan]), VTERM_MOD_ALT);
        return true;
    }
    return false;
}

}  // namespace

void SendKey(VTerm* vt, KeyStroke key, std::string& input) {
    uint8_t c = key.character;
    if (key.unicode != 0) {
        vterm_keyboard_unichar(vt, key.unicode, VTERM_MOD_NONE);
    } else if (c == 0) {
        // The result is dropped: an unknown key sends nothing.
        SendExtended(vt, key.scanCode);
    } else if (c == 13) {
        vterm_keyboard_key(vt, VTERM_KEY_ENTER, VTERM_MOD_NONE);
    } else if (c == 8 && key.scanCode != hScan) {
        vterm_keyboard_key(vt, VTERM_KEY_BACKSPACE, VTERM_MOD_NONE);
    } else if (c < 32 || c == 127) {
        // Ctrl+letter and the other control codes go as the byte itself.
        input += static_cast<char>(c);
    } else {
        input += Cp437ToUtf8(std::string(1, static_cast<char>(c)));
    }
}
