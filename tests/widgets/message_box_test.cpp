/*
 * Runs message boxes against a scripted keyboard and mouse and checks their answer, size, text and
 * clean-up. Each script is queued on the host first, then the box runs until it answers or the
 * script ends. What the box looks like while open has to be noted by steps inside the script,
 * because its geometry and pixels are gone once it returns. The geometry is kept in the shared
 * state, which the box borrows and must give back.
 */
#include "widgets/message_box.h"

#include "dialog_fixture.h"
#include "display/text.h"
#include "widgets/dialog_window.h"
#include "widgets/frame.h"

namespace {

// With the tiny font: 'M' then 49 'm' measure 300 pixels; 'M', 65 'm' and
// "ii" measure 400.
const std::string width300 = "M" + std::string(49, 'm');
const std::string width400 = "M" + std::string(65, 'm') + "ii";

class MessageBoxTest : public DialogScreenTest {
protected:
    // The pattern under the box makes a wrongly restored area show up when screens are compared.
    void SetUp() override {
        DialogScreenTest::SetUp();
        PaintPattern();
    }

    // For tests that run several boxes in a loop. The host is replaced before the set-up so that
    // no step of the previous script is left over.
    void Restart() {
        host = ScriptedHost();
        SetUp();
    }

    // Runs the box; `answer` is set when it returned by itself.
    bool Ask(std::string& message, const std::string& type, int& answer) {
        return !RunsUntilScriptEnds(
            [&] { answer = MessageBox("Question", 1, message, type, 2, 0); });
    }

    // The geometry of the box once it is open.
    void NoteGeometry(int& width, int& height) {
        // Queue this before the key that answers, since the caller's geometry is back after it.
        // The two references are written during the run and must still exist then.
        host.Wait(0.2).Then([&](Machine&) {
            width = state.windowWidth;
            height = state.windowHeight;
        });
    }
};

TEST_F(MessageBoxTest, LetterKeysAnswer) {
    struct Case {
        const char* type;
        const char* key;
        int code;
    };
    // Both the type and the key are accepted in either case. The meaning of A depends on the type:
    // -5 with ouinon, -3 with okcancel and -6 with okaide.
    for (Case c : {Case{"ouinon", "n", -5}, Case{"ouinon", "O", -4}, Case{"ouinon", "a", -5},
                   Case{"OuiNon", "N", -5}, Case{"ok", "o", -2}, Case{"ok", "O", -2},
                   Case{"ok", "<Enter>", -2}, Case{"okcancel", "a", -3}, Case{"okcancel", "o", -2},
                   Case{"okaide", "A", -6}}) {
        Restart();
        host.Key(c.key);
        std::string message = "Voulez-vous vraiment quitter?";
        int answer = 0;
        ASSERT_TRUE(Ask(message, c.type, answer)) << c.type << " " << c.key;
        EXPECT_EQ(answer, c.code) << c.type << " " << c.key;
        EXPECT_EQ(state.clickedCode, 0);
    }
}

TEST_F(MessageBoxTest, OtherKeysLeaveTheBoxOpen) {
    struct Case {
        const char* type;
        const char* key;
    };
    // Enter answers a box with a single OK, but a yes or no question needs a letter or a click.
    for (Case c : {Case{"ouinon", "<Enter>"}, Case{"ok", "n"}, Case{"ok", "x<Esc><F1>"}}) {
        Restart();
        host.Key(c.key);
        std::string message = "Voulez-vous vraiment quitter?";
        int answer = 0;
        EXPECT_FALSE(Ask(message, c.type, answer)) << c.type << " " << c.key;
    }
}

// The buttons sit 10 pixels above the bottom, 20 high, centred on the box:
// one at the middle less 20, or two at the middle less 50 and plus 5.
TEST_F(MessageBoxTest, ClickingAButtonAnswersWithItsCode) {
    struct Case {
        const char* type;
        int button;  // 1 or 2
        int intoButton;
        int code;
    };
    for (Case c : {Case{"ouinon", 1, 25, -4}, Case{"ouinon", 2, 25, -5}, Case{"ok", 1, 45, -2},
                   Case{"okcancel", 2, 65, -3}}) {
        Restart();
        bool twoButtons = std::string(c.type) != "ok";
        // The place is worked out by a function because the box's position is not known until it
        // is open.
        ClickWhere([c, twoButtons] {
            // Dividing by 2.0 keeps the half pixel of an odd width until `nearest` rounds the
            // finished position: a width of 365 gives 182.5.
            double middle = state.windowX + state.windowWidth / 2.0;
            int left = !twoButtons     ? nearest(middle - 20)
                       : c.button == 1 ? nearest(middle - 50)
                                       : nearest(middle + 5);
            // windowY is the bottom edge, so the buttons span 30 to 10 pixels above it and 20 is
            // their middle row.
            return std::pair{left + c.intoButton, state.windowY - 20};
        });
        std::string message = "Voulez-vous vraiment quitter?";
        int answer = 0;
        ASSERT_TRUE(Ask(message, c.type, answer)) << c.type << " " << c.button;
        EXPECT_EQ(answer, c.code) << c.type << " " << c.button;
    }
}

// The caller's own string is changed, names in it included: JEUX comes back as jeux. A caller that
// needs the original wording has to keep a copy.
TEST_F(MessageBoxTest, MessageIsWrittenBackInSentenceCase) {
    host.Key("o");
    std::string message = "supprimer le groupe JEUX Video?";
    int answer = 0;
    ASSERT_TRUE(Ask(message, "ouinon", answer));
    EXPECT_EQ(message, "Supprimer le groupe jeux video?");
}

// A run of n plain characters measures 6n - 1 pixels. So 64 of them give 383 and a box of 448,
// while 65 give 389, which would need 454, more than the 451 of the two-line box.
TEST_F(MessageBoxTest, BoxSizeFollowsTheMessageWidth) {
    struct Case {
        std::string message;
        int width, height;
    };
    // one line: the trimmed width + 65 (50 'm' measure 299); two lines: 451 wide
    for (const Case& c : {Case{width300, 365, 90}, Case{"  " + std::string(50, 'm') + " ", 364, 90},
                          Case{width400, 451, 100}, Case{std::string(65, 'a'), 451, 100},
                          Case{std::string(64, 'a'), 383 + 65, 90}}) {
        Restart();
        // Four different values, so that a field restored from the wrong one is noticed.
        state.windowX = 11;
        state.windowY = 22;
        state.windowWidth = 33;
        state.windowHeight = 44;
        int width = 0, height = 0;
        NoteGeometry(width, height);
        host.Key("o");
        std::string message = c.message;
        int answer = 0;
        ASSERT_TRUE(Ask(message, "ok", answer));
        EXPECT_EQ(width, c.width) << c.message;
        EXPECT_EQ(height, c.height) << c.message;
        // the caller's geometry comes back
        EXPECT_EQ(state.windowX, 11);
        EXPECT_EQ(state.windowY, 22);
        EXPECT_EQ(state.windowWidth, 33);
        EXPECT_EQ(state.windowHeight, 44);
    }
}

// Line 1 holds what fits in 392 pixels (65 plain characters), line 2 the
// rest, even for a message shorter than 82 characters.
TEST_F(MessageBoxTest, LongMessageGoesOnASecondLine) {
    std::string seventy = "A" + std::string(69, 'b');
    int firstLineRow = 0, secondLineRow = 0, left = 0;
    ScreenPixels shown;
    host.Wait(0.2).Then([&](Machine&) {
        // The whole screen is copied while the box is open, and the pixels are examined after it
        // has closed.
        shown = Screen();
        left = state.windowX + 53;
        firstLineRow = state.windowY - 65 + 1;
        secondLineRow = firstLineRow + 15;
    });
    host.Key("o");
    int answer = 0;
    ASSERT_TRUE(Ask(seventy, "ok", answer));
    EXPECT_EQ(PixelOf(shown, left, firstLineRow), 0);
    // The 65th character ends its ink at 6 * 65 - 2 = 388 pixels from the left; the next column is
    // the gap after it, so nothing more may stand on this line.
    EXPECT_EQ(PixelOf(shown, left + 6 * 65 - 2, firstLineRow), 0);
    EXPECT_NE(PixelOf(shown, left + 6 * 65 - 1, firstLineRow), 0);
    // five characters, 29 pixels, on line 2
    EXPECT_EQ(PixelOf(shown, left, secondLineRow), 0);
    EXPECT_EQ(PixelOf(shown, left + 28, secondLineRow + 6), 0);
    EXPECT_NE(PixelOf(shown, left + 29, secondLineRow), 0);
}

TEST_F(MessageBoxTest, MessageWiderThanTwoLinesTakesMoreLines) {
    std::string twoHundred = "A" + std::string(199, 'b');  // 65 + 65 + 65 + 5 characters
    int width = 0, height = 0, lastLineRow = 0, left = 0;
    ScreenPixels shown;
    NoteGeometry(width, height);
    host.Then([&](Machine&) {
        shown = Screen();
        left = state.windowX + 53;
        // The last line stays 50 pixels above the bottom however many there are, and the earlier
        // ones stack upward in steps of 15. Four lines therefore need 100 + 2 * 15 = 130 pixels of
        // height.
        lastLineRow = state.windowY - 50 + 1;
    });
    host.Key("o");
    int answer = 0;
    ASSERT_TRUE(Ask(twoHundred, "ok", answer));
    EXPECT_EQ(width, 451);
    EXPECT_EQ(height, 130);
    EXPECT_EQ(PixelOf(shown, left + 28, lastLineRow), 0);
    EXPECT_NE(PixelOf(shown, left + 29, lastLineRow), 0);
    for (int line = 1; line <= 3; ++line) {
        EXPECT_EQ(PixelOf(shown, left + 6 * 65 - 2, lastLineRow - 15 * line), 0) << line;
    }
}

// No box may be left without a way out: an empty or unknown type gets OK.
TEST_F(MessageBoxTest, EmptyOrUnknownTypeCanStillBeAnswered) {
    for (const char* type : {"", "bidule"}) {
        Restart();
        int width = 0, height = 0;
        NoteGeometry(width, height);
        // The O key and the code -2 are those of a plain OK box.
        host.Key("o");
        std::string message = "Fichier introuvable";
        int answer = 0;
        ASSERT_TRUE(Ask(message, type, answer)) << type;
        EXPECT_EQ(answer, -2) << type;
        EXPECT_EQ(height, 90) << type;
    }
}

TEST_F(MessageBoxTest, BoxOverADialogPutsItBackExactly) {
    ScreenPixels before = Screen();
    state.screenDrawn = 0;
    DialogWindow(-1, -1, 300, 200, "Parcourir", 1, -1, 3);
    // The open dialog has its geometry in the same state fields that the message box uses, so they
    // must be unchanged when the box returns and before CloseDialog is called.
    int outer[4] = {state.windowX, state.windowY, state.windowWidth, state.windowHeight};
    ScreenPixels underBox = Screen();
    host.Wait(0.2).Key("o");
    std::string message = "Pas de fichier";
    int answer = 0;
    ASSERT_TRUE(Ask(message, "ok", answer));
    EXPECT_EQ(answer, -2);
    EXPECT_EQ(Differences(Screen(), underBox), 0);
    EXPECT_EQ(state.windowX, outer[0]);
    EXPECT_EQ(state.windowY, outer[1]);
    EXPECT_EQ(state.windowWidth, outer[2]);
    EXPECT_EQ(state.windowHeight, outer[3]);
    CloseDialog(3);
    EXPECT_EQ(Differences(Screen(), before), 0);
}

TEST_F(MessageBoxTest, NotAvailableIsAnInformationBoxAnsweredWithOK) {
    int width = 0, height = 0;
    NoteGeometry(width, height);
    host.Key("<Enter>");
    int answer = 0;
    // False means that the box returned by itself, so `answer` has been set.
    ASSERT_FALSE(RunsUntilScriptEnds([&] { answer = NotAvailable(); }));
    EXPECT_EQ(answer, -2);
    EXPECT_EQ(width, MeasureLargeText("Pas encore disponible") + 65);
    EXPECT_EQ(height, 90);
}

}  // namespace
