#include "display/key_codes.h"

#include <array>

namespace {

// The letters in the order of their keys: Q W E R T Y U I O P are 16 to 25,
// A S D F G H J K L are 30 to 38, Z X C V B N M are 44 to 50.
constexpr std::string_view keyRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr uint8_t rowStarts[] = {16, 30, 44};

struct NamedKey {
    std::string_view name;
    KeyStroke stroke;
};

constexpr std::array<NamedKey, 15> namedKeys = {{
    {"Enter", {13, scan::enter}},
    {"Esc", {27, scan::escape}},
    {"Backspace", {8, scan::backspace}},
    {"Tab", {9, scan::tab}},
    {"Lt", {'<', 0}},
    {"Up", {0, scan::up}},
    {"Down", {0, scan::down}},
    {"Left", {0, scan::left}},
    {"Right", {0, scan::right}},
    {"Home", {0, scan::home}},
    {"End", {0, scan::end}},
    {"PgUp", {0, scan::pageUp}},
    {"PgDn", {0, scan::pageDown}},
    {"Insert", {0, scan::insert}},
    {"Delete", {0, scan::del}},
}};

char UpperLetter(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

// "F1" to "F12"; 0 for any other name.
int FunctionNumber(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return 0;
    int n = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    bool leadingZero = name[1] == '0';
    return !leadingZero && n >= 1 && n <= 12 ? n : 0;
}

// "Ctrl+X" or "Alt+X" for a single letter X.
bool ModifiedLetter(std::string_view name, KeyStroke& stroke) {
    for (std::string_view prefix : {std::string_view("Ctrl+"), std::string_view("Alt+")}) {
        if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix) continue;
        char letter = name.back();
        if (LetterScanCode(letter) == 0) return false;
        stroke = prefix[0] == 'C' ? CtrlLetter(letter) : AltLetter(letter);
        return true;
    }
    return false;
}

}  // namespace

uint8_t LetterScanCode(char letter) {
    char upper = UpperLetter(letter);
    for (size_t row = 0; row < std::size(keyRows); ++row) {
        size_t at = keyRows[row].find(upper);
        if (at != std::string_view::npos) return static_cast<uint8_t>(rowStarts[row] + at);
    }
    return 0;
}

KeyStroke FunctionKey(int n) {
    if (n == 11) return {0, scan::f11};
    if (n == 12) return {0, scan::f12};
    return {0, static_cast<uint8_t>(scan::f1 + n - 1)};
}

KeyStroke CtrlLetter(char letter) {
    uint8_t code = LetterScanCode(letter);
    if (code == 0) return {0, 0};
    return {static_cast<uint8_t>(UpperLetter(letter) - 'A' + 1), code};
}

KeyStroke AltLetter(char letter) { return {0, LetterScanCode(letter)}; }

bool NamedKeyStroke(std::string_view name, KeyStroke& stroke) {
    for (const NamedKey& key : namedKeys) {
        if (key.name == name) {
            stroke = key.stroke;
            return true;
        }
    }
    if (int n = FunctionNumber(name)) {
        stroke = FunctionKey(n);
        return true;
    }
    return ModifiedLetter(name, stroke);
}
