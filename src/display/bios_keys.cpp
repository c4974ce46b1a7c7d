#include "display/bios_keys.h"

#include <array>
#include <cctype>
#include <string>

#include "display/cp437.h"

namespace {

// Scan codes alone, with Shift, with Ctrl and with Alt (0: no code).
struct KeyCodes {
    uint8_t character;  // of the key alone; 0 for an extended key
    uint8_t plain, shift, ctrl, alt;
};

// In the order of PcKey.
constexpr std::array<KeyCodes, 26> keyCodes = {{
    {13, 28, 28, 28, 28},     // enter (Ctrl gives line feed, below)
    {27, 1, 1, 1, 1},         // escape
    {8, 14, 14, 14, 14},      // backspace
    {9, 15, 15, 148, 165},    // tab (Shift: 0 then 15)
    {0, 72, 72, 141, 152},    // up
    {0, 80, 80, 145, 160},    // down
    {0, 75, 75, 115, 155},    // left
    {0, 77, 77, 116, 157},    // right
    {0, 71, 71, 119, 151},    // home
    {0, 79, 79, 117, 159},    // end
    {0, 73, 73, 132, 153},    // page up
    {0, 81, 81, 118, 161},    // page down
    {0, 82, 82, 146, 162},    // insert
    {0, 83, 83, 147, 163},    // delete
    {0, 59, 84, 94, 104},     // F1
    {0, 60, 85, 95, 105},     // F2
    {0, 61, 86, 96, 106},     // F3
    {0, 62, 87, 97, 107},     // F4
    {0, 63, 88, 98, 108},     // F5
    {0, 64, 89, 99, 109},     // F6
    {0, 65, 90, 100, 110},    // F7
    {0, 66, 91, 101, 111},    // F8
    {0, 67, 92, 102, 112},    // F9
    {0, 68, 93, 103, 113},    // F10
    {0, 133, 135, 137, 139},  // F11
    {0, 134, 136, 138, 140},  // F12
}};

// Scan codes of the letters a to z, by their place on the keyboard.
constexpr std::array<uint8_t, 26> letterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,
};

// The next code point of UTF-8 text, as its bytes.
std::string NextCharacter(const char*& text) {
    const char* start = text++;
    while ((static_cast<unsigned char>(*text) & 0xC0) == 0x80) ++text;
    return std::string(start, text);
}

}  // namespace

KeyStroke BiosKeyStroke(PcKey key, KeyModifiers modifiers) {
    const KeyCodes& codes = keyCodes[static_cast<size_t>(key)];
    if (modifiers.alt) return KeyStroke{0, codes.alt};
    if (modifiers.ctrl) {
        if (key == PcKey::enter) return KeyStroke{10, codes.ctrl};
        if (key == PcKey::backspace) return KeyStroke{127, codes.ctrl};
        if (key == PcKey::escape) return KeyStroke{27, codes.ctrl};
        return KeyStroke{0, codes.ctrl};
    }
    if (modifiers.shift) {
        if (key == PcKey::tab) return KeyStroke{0, codes.shift};
        return KeyStroke{codes.character, codes.shift};
    }
    return KeyStroke{codes.character, codes.plain};
}

std::optional<KeyStroke> BiosChordStroke(char letterOrDigit, KeyModifiers modifiers) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(letterOrDigit)));
    bool letter = c >= 'a' && c <= 'z';
    bool digit = c >= '0' && c <= '9';
    if (modifiers.alt && letter) return KeyStroke{0, letterScanCodes[c - 'a']};
    // Alt+1 to Alt+9, then Alt+0.
    if (modifiers.alt && digit) return KeyStroke{0, uint8_t(c == '0' ? 129 : 119 + (c - '0'))};
    if (modifiers.ctrl && letter) return KeyStroke{uint8_t(c - 'a' + 1), letterScanCodes[c - 'a']};
    return std::nullopt;
}

std::vector<KeyStroke> TypedTextStrokes(const char* utf8) {
    std::vector<KeyStroke> strokes;
    while (*utf8) {
        std::string character = NextCharacter(utf8);
        std::string cp437 = Utf8ToCp437(character);
        bool unknown = cp437.size() != 1 || (cp437 == "?" && character != "?");
        auto code = static_cast<uint8_t>(cp437.empty() ? 0 : cp437[0]);
        if (unknown || code < 32 || code == 127) continue;
        strokes.push_back({code, 0});
    }
    return strokes;
}
