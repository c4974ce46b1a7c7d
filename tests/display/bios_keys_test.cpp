/*
 * Checks how PC keyboard input becomes BIOS key strokes, each a character and a scan code. Input
 * takes three routes: named keys through BiosKeyStroke, Ctrl or Alt with a letter or digit through
 * BiosChordStroke, and typed UTF-8 text through TypedTextStrokes. A chord without a code of its
 * own yields no stroke, which leaves its character to the text route.
 */
#include "display/bios_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct KeyCase {
    const char* name;
    PcKey key;
    KeyModifiers modifiers;
    KeyStroke expected;
};

// The plain tests below share this suite name but not the fixture; gtest lists the table's cases
// under Table/BiosKeys.
class BiosKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BiosKeys, KeyWithModifiersGivesTheBiosCodes) {
    const KeyCase& c = GetParam();
    KeyStroke stroke = BiosKeyStroke(c.key, c.modifiers);
    EXPECT_EQ(stroke.character, c.expected.character);
    EXPECT_EQ(stroke.scanCode, c.expected.scanCode);
}

// The flags stand in the order shift, ctrl, alt.
constexpr KeyModifiers none{}, shift{true, false, false}, ctrl{false, true, false},
    alt{false, false, true};

// Character 0 means that the scan code alone tells the key. F11 and F12 do not follow on from F10
// (68) but have 133 and 134. With Ctrl and Alt both held, F12 gives its Alt code, 140.
INSTANTIATE_TEST_SUITE_P(
    Table, BiosKeys,
    ::testing::Values(
        KeyCase{"Enter", PcKey::enter, none, {13, 28}},
        KeyCase{"CtrlEnter", PcKey::enter, ctrl, {10, 28}},
        KeyCase{"Escape", PcKey::escape, none, {27, 1}},
        KeyCase{"Backspace", PcKey::backspace, none, {8, 14}},
        KeyCase{"Tab", PcKey::tab, none, {9, 15}}, KeyCase{"ShiftTab", PcKey::tab, shift, {0, 15}},
        KeyCase{"Home", PcKey::home, none, {0, 71}}, KeyCase{"End", PcKey::end, none, {0, 79}},
        KeyCase{"PageUp", PcKey::pageUp, none, {0, 73}},
        KeyCase{"PageDown", PcKey::pageDown, none, {0, 81}},
        KeyCase{"Insert", PcKey::insert, none, {0, 82}},
        KeyCase{"Delete", PcKey::del, none, {0, 83}}, KeyCase{"Up", PcKey::up, none, {0, 72}},
        KeyCase{"Down", PcKey::down, none, {0, 80}}, KeyCase{"Left", PcKey::left, none, {0, 75}},
        KeyCase{"Right", PcKey::right, none, {0, 77}},
        KeyCase{"CtrlLeft", PcKey::left, ctrl, {0, 115}},
        KeyCase{"CtrlHome", PcKey::home, ctrl, {0, 119}},
        KeyCase{"ShiftDelete", PcKey::del, shift, {0, 83}}, KeyCase{"F1", PcKey::f1, none, {0, 59}},
        KeyCase{"F10", PcKey::f10, none, {0, 68}}, KeyCase{"F11", PcKey::f11, none, {0, 133}},
        KeyCase{"F12", PcKey::f12, none, {0, 134}}, KeyCase{"ShiftF1", PcKey::f1, shift, {0, 84}},
        KeyCase{"CtrlF2", PcKey::f2, ctrl, {0, 95}}, KeyCase{"AltF4", PcKey::f4, alt, {0, 107}},
        KeyCase{"AltCtrlF12RanksAltFirst", PcKey::f12, {false, true, true}, {0, 140}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChordCase {
    char letter;
    KeyModifiers modifiers;
    bool typed;  // a code of its own; else the character arrives as text
    KeyStroke expected;
};

TEST(BiosKeys, CtrlAndAltWithLettersAndDigits) {
    // Ctrl gives the letter's place in the alphabet, in either case (c is 3, D is 4), while Alt
    // gives character 0 and leaves the scan code to tell the key. Alt with digits runs from 120
    // for 1 to 129 for 0.
    const std::vector<ChordCase> cases = {
        {'a', ctrl, true, {1, 30}}, {'c', ctrl, true, {3, 46}}, {'z', ctrl, true, {26, 44}},
        {'D', ctrl, true, {4, 32}}, {'q', alt, true, {0, 16}},  {'m', alt, true, {0, 50}},
        {'1', alt, true, {0, 120}}, {'0', alt, true, {0, 129}}, {'a', none, false, {}},
        {'a', shift, false, {}},    {'5', ctrl, false, {}},
    };
    for (const ChordCase& c : cases) {
        std::optional<KeyStroke> stroke = BiosChordStroke(c.letter, c.modifiers);
        ASSERT_EQ(stroke.has_value(), c.typed) << c.letter;
        // An empty result has passed its check above and must not be dereferenced.
        if (!stroke) continue;
        EXPECT_EQ(stroke->character, c.expected.character) << c.letter;
        EXPECT_EQ(stroke->scanCode, c.expected.scanCode) << c.letter;
    }
}

TEST(BiosKeys, TypedTextTakenToCodePage437DroppingWhatItLacks) {
    // Expected strings are code page 437 bytes, so é is the single byte 82 hex. The literal with
    // \x01 is split because b is a hex digit and would join the escape. The "?" case shows that a
    // real question mark is kept.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc", "abc"},
        {"été", "\x82t\x82"},
        {"èêàçùôîïëÉ", "\x8a\x88\x85\x87\x97\x93\x8c\x8b\x89\x90"},
        {"€uro", "uro"},  // no code page 437 form
        {"a\x01"
         "b",
         "ab"},  // control characters are keys, not text
        {"?", "?"},
        {"中", ""},
    };
    for (const auto& [utf8, expected] : cases) {
        std::string typed;
        for (KeyStroke stroke : TypedTextStrokes(utf8.c_str())) {
            // Text carries no scan code, the reverse of the named keys with character 0.
            EXPECT_EQ(stroke.scanCode, 0);
            typed += static_cast<char>(stroke.character);
        }
        EXPECT_EQ(typed, expected) << utf8;
    }
}

}  // namespace
