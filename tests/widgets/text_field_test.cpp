/*
 * Types into a text field through a scripted keyboard and reads the result both from the shared
 * state and from the screen. The keys are queued first, then the field runs until it ends by
 * itself or the script is used up. To check the screen, each character cell is compared with the
 * ROM glyphs and turned back into text, so the tests can state what is shown as plain strings. The
 * field discards keys waiting when it opens, which is why the set-up puts a short wait before the
 * typing.
 */
#include "widgets/text_field.h"

#include "dialog_fixture.h"

namespace {

constexpr int fieldX = 100;
constexpr int fieldY = 200;
constexpr int visible = 33;
// One cell more than the visible text, for the cursor after the last character: 34 cells, or 272
// pixels.
constexpr int cells = visible + 1;
constexpr int background = 7;
constexpr int ink = 0;

// No character occurs twice, so the part shown after scrolling tells exactly where it starts.
const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";

class TextFieldTest : public DialogScreenTest {
protected:
    void SetUp() override {
        DialogScreenTest::SetUp();
        FillBox(0, 0, 639, 479, background);
        // what lies in the field before it opens is cleared in the colour
        // just above it
        FillBox(fieldX, fieldY, fieldX + 8 * cells - 1, fieldY + 15, 4);
        // the field empties the keyboard as it opens: type only after that
        host.Wait(0.1);
    }

    // The field's cells read back from the screen: each cell is matched
    // against the 8 x 16 set; an empty cell reads as a blank.
    static std::string ShownText() {
        std::string text;
        for (int cell = 0; cell < cells; ++cell) text += CellText(fieldX + 8 * cell);
        return text;
    }

    // The search goes upward from the space, so a blank cell reads as a space, and a glyph shared
    // by several codes reads as the lowest. A cell that matches nothing gives '?'.
    static char CellText(int left) {
        for (int code = 32; code <= 255; ++code) {
            if (CellShows(left, static_cast<uint8_t>(code))) return static_cast<char>(code);
        }
        return '?';
    }

    static bool CellShows(int left, uint8_t code) {
        const uint8_t* glyph = RomGlyph(code);
        for (int row = 0; row < 16; ++row) {
            for (int bit = 0; bit < 8; ++bit) {
                // The highest bit of a glyph row is its leftmost pixel. Background pixels must
                // match as well, so remains of an earlier character or cursor make the cell fail.
                int expected = glyph[row] & (0x80 >> bit) ? ink : background;
                if (GetPixel(left + bit, fieldY + row) != expected) return false;
            }
        }
        return true;
    }

    // The text may have at most 34 characters: the subtraction is unsigned, and a longer one would
    // wrap round to an enormous count.
    static std::string Padded(const std::string& text) {
        return text + std::string(cells - text.size(), ' ');
    }

    // Gives false when the field ended by itself and true when the script ran out with it still
    // open.
    bool Run(int maxLength = 50, int upperCase = 0, const std::string& initial = "",
             int allowF1 = 0) {
        return RunsUntilScriptEnds([&] {
            TextField(fieldX, fieldY, visible, maxLength, ink, upperCase, initial, allowF1);
        });
    }
};

TEST_F(TextFieldTest, EnterKeepsTheTypedTextAndErasesTheCursor) {
    std::string whileTyping;
    host.Key("Bonjour 12").Then([&](Machine&) { whileTyping = ShownText(); }).Key("<Enter>");
    EXPECT_FALSE(Run());
    EXPECT_EQ(state.fieldText, "Bonjour 12");
    EXPECT_EQ(whileTyping, Padded("Bonjour 12_"));
    EXPECT_EQ(ShownText(), Padded("Bonjour 12"));
}

TEST_F(TextFieldTest, EnterInAnEmptyFieldGivesAnEmptyText) {
    host.Key("<Enter>");
    EXPECT_FALSE(Run());
    EXPECT_EQ(state.fieldText, "");
    EXPECT_EQ(ShownText(), Padded(""));
}

// Past 33 characters the field shows the last 33 with the cursor parked in
// the 34th cell.
TEST_F(TextFieldTest, ScrollsOnceTheTextIsWiderThanTheField) {
    std::string atForty, afterBackspace;
    host.Key(forty).Then([&](Machine&) { atForty = ShownText(); });
    host.Key("<Backspace>").Then([&](Machine&) { afterBackspace = ShownText(); });
    host.Key("<Enter>");
    EXPECT_FALSE(Run());
    // With 40 characters the first 40 - 33 = 7 are scrolled out; after the Backspace 39 remain and
    // 6 are out. Enter then erases the cursor without scrolling back.
    EXPECT_EQ(atForty, forty.substr(7, 33) + "_");
    EXPECT_EQ(afterBackspace, forty.substr(6, 33) + "_");
    EXPECT_EQ(state.fieldText, forty.substr(0, 39));
    EXPECT_EQ(ShownText(), forty.substr(6, 33) + " ");
}

TEST_F(TextFieldTest, BackspaceBackToTheFieldWidthStopsScrolling) {
    std::string shown;
    host.Key(forty.substr(0, 35) + "<Backspace><Backspace><Backspace>").Then([&](Machine&) {
        shown = ShownText();
    });
    host.Key("<Enter>");
    EXPECT_FALSE(Run());
    // Of 35 characters three are erased. The 32 left fit again, so the text is shown from its
    // start with the cursor right behind it.
    EXPECT_EQ(shown, Padded(forty.substr(0, 32) + "_"));
    EXPECT_EQ(state.fieldText, forty.substr(0, 32));
}

TEST_F(TextFieldTest, CharacterPastMaxLengthIsRefusedAndBackspaceStillWorks) {
    // 51 characters, one above the limit. The X is refused, so the Backspace afterwards takes away
    // the 9 before it and leaves 49.
    std::string fiftyOne = forty + "0123456789X";
    size_t lengthAfterTyping = 0;
    std::string shown;
    host.Key(fiftyOne).Then([&](Machine&) {
        lengthAfterTyping = state.fieldText.size();
        shown = ShownText();
    });
    host.Key("<Backspace><Enter>");
    EXPECT_FALSE(Run(50));
    EXPECT_EQ(lengthAfterTyping, 50u);
    EXPECT_EQ(shown, fiftyOne.substr(17, 33) + "_");
    EXPECT_EQ(state.fieldText, fiftyOne.substr(0, 49));
}

TEST_F(TextFieldTest, LengthLimitHoldsInAFieldWiderThanIt) {
    host.Key("abcdefg<Enter>");
    EXPECT_FALSE(Run(5));
    EXPECT_EQ(state.fieldText, "abcde");
    EXPECT_EQ(ShownText(), Padded("abcde"));
}

TEST_F(TextFieldTest, TakesWhatTheLargeFontDrawsAndCapitalsWhenAsked) {
    struct Case {
        int upperCase;
        std::string typed;
        std::string text;
    };
    // The letters 128 to 152 have large-font glyphs (é 130, É 144, ÿ 152);
    // á (160), ░ (176), the tab and DEL have none. Upper case is 1 only.
    const std::string accents = "\x82\x90\x98";
    const std::string undrawable = "\xA0\xB0\t\x7F";
    // Upper case changes plain letters only; the accented ones stay as typed. The value -1 does
    // not count as asking for capitals.
    for (const Case& c : {Case{1, "xyz19" + accents + undrawable + "a~", "XYZ19" + accents + "A~"},
                          Case{0, "xyz19" + accents + undrawable + "a", "xyz19" + accents + "a"},
                          Case{-1, "xY", "xY"}}) {
        // The new host must come before SetUp, which queues the opening wait on it.
        host = ScriptedHost();
        SetUp();
        // Left and F2 are ignored and leave nothing in the text.
        host.Key(c.typed).Key("<Left><F2><Enter>");
        EXPECT_FALSE(Run(50, c.upperCase));
        EXPECT_EQ(state.fieldText, c.text) << c.upperCase;
        EXPECT_EQ(ShownText(), Padded(c.text)) << c.upperCase;
    }
}

TEST_F(TextFieldTest, EscapeClearsTheTextAndTheField) {
    host.Key(forty + "<Esc>");
    EXPECT_FALSE(Run());
    EXPECT_EQ(state.fieldText, "");
    // The long text had scrolled the field, so every pixel of all 34 cells is checked, including
    // the one that held the cursor.
    for (int y = fieldY; y < fieldY + 16; ++y) {
        for (int x = fieldX; x < fieldX + 8 * cells; ++x) ASSERT_EQ(GetPixel(x, y), background);
    }
}

TEST_F(TextFieldTest, F1EndsTheFieldOnlyWhenAllowed) {
    host.Key("ab<F1>");
    EXPECT_FALSE(Run(50, 0, "", -1));
    // The marker replaces what was typed, while the screen keeps the letters and the cursor.
    EXPECT_EQ(state.fieldText, ",<F1>,");
    EXPECT_EQ(ShownText(), Padded("ab_"));

    host = ScriptedHost();
    SetUp();
    host.Key("a<F1>b<Enter>");
    EXPECT_FALSE(Run(50, 0, "", 0));
    EXPECT_EQ(state.fieldText, "ab");
}

TEST_F(TextFieldTest, InitialTextIsTypedBeforeTheUser) {
    struct Case {
        std::string initial;
        std::string typed;
        std::string text;
    };
    std::string sixty = forty + "01234567890123456789";
    // In "ab\b\b\bcd" two Backspaces empty the field and the third is refused, so cd is never
    // entered and the user's z stands alone. The 60 characters are cut to the limit of 50.
    for (const Case& c : {Case{"C:\\JEUX\\DOOM.EXE", "<Backspace>X<Enter>", "C:\\JEUX\\DOOM.EXX"},
                          Case{sixty, "<Enter>", sixty.substr(0, 50)},
                          // kept whole whatever its characters: École, á, ░, a tab
                          Case{"\x90"
                               "cole \xA0\xB0\t",
                               "<Enter>",
                               "\x90"
                               "cole \xA0\xB0\t"},
                          // a refused Backspace drops the rest
                          Case{"ab\b\b\bcd", "z<Enter>", "z"},
                          // an Enter inside ends the field as though typed
                          Case{"abc\rdef", "", "abc"}}) {
        host = ScriptedHost();
        SetUp();
        host.Key(c.typed);
        EXPECT_FALSE(Run(50, 0, c.initial));
        EXPECT_EQ(state.fieldText, c.text) << c.initial;
    }
}

TEST_F(TextFieldTest, KeysTypedBeforeTheFieldOpensAreDropped) {
    // Both keys are in the buffer before the field opens. If they survived, the Enter would end it
    // at once with "z" as its text.
    PushKey(Pc(), {'z', 44});
    PushKey(Pc(), {13, 28});
    host.Key("a<Enter>");
    EXPECT_FALSE(Run());
    EXPECT_EQ(state.fieldText, "a");
}

TEST_F(TextFieldTest, WaitsForKeysAndIgnoresTheMouse) {
    // One click lands inside the field and one outside. Neither ends it, so the script runs out
    // with the cursor still in the first cell.
    host.Click(150, 205).Click(300, 300, true);
    EXPECT_TRUE(Run());
    EXPECT_EQ(state.fieldText, "");
    EXPECT_EQ(ShownText(), Padded("_"));
}

}  // namespace
