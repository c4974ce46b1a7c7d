#include "widgets/message_box.h"

#include <vector>

#include "core/shared_state.h"
#include "display/picture.h"
#include "display/platform.h"
#include "display/text.h"
#include "widgets/button.h"
#include "widgets/clock.h"
#include "widgets/dialog_window.h"
#include "widgets/frame.h"

namespace {

constexpr int messageLevel = 1;
constexpr int oneLineWidth = 388;
constexpr int twoLineWidth = 781;
constexpr int lineWidth = 392;
constexpr int lineSpacing = 15;
// Longer messages get more lines, up to a box that still fits the screen.
constexpr int mostLines = 20;

struct BoxButton {
    std::string caption;
    int code;
};

struct BoxKind {
    std::vector<BoxButton> buttons;
};

// An empty or unknown type would give a box without a button, which the user
// could never answer: it gets the OK button instead.
BoxKind KindOfBox(const std::string& boxType) {
    std::string type = UpperCase(boxType);
    if (type == "OUINON") return {{{"OUI", answerOui}, {"NON", answerNon}}};
    if (type == "OKAIDE") return {{{"OK", answerOk}, {"AIDE", answerAide}}};
    if (type == "OKCANCEL") return {{{"OK", answerOk}, {"ANNULER", answerAnnuler}}};
    return {{{"OK", answerOk}}};
}

struct MessageLayout {
    std::vector<std::string> lines;
    int width = 0;
    int height = 0;
    double firstLineOffset = 0;
};

// The last line of a message too long for every line keeps what fits,
// followed by "..." so that the cut shows.
std::string CutWithEllipsis(const std::string& text) {
    if (MeasureLargeText(text) <= lineWidth) return text;
    int room = lineWidth - MeasureLargeText("...") - 1;
    int count = room > 0 ? FitLargeText(text, room) : 0;
    return text.substr(0, count) + "...";
}

MessageLayout LayOutMessage(const std::string& message) {
    MessageLayout layout;
    if (MeasureLargeText(message) <= oneLineWidth) {
        layout.lines = {message};
        layout.width = MeasureLargeText(Trim(message)) + 5 + 60;
        layout.height = 90;
        layout.firstLineOffset = 9;
        return layout;
    }
    // Line 1 is what fits in 392 pixels and line 2 the rest, whatever the
    // message's length: no character of it is left out. Messages wider than
    // two lines can hold go on over more lines, the box growing upwards.
    std::string rest = message;
    bool twoLines = MeasureLargeText(message) <= twoLineWidth;
    while (!rest.empty() && static_cast<int>(layout.lines.size()) < mostLines - 1) {
        bool lastLine = twoLines ? layout.lines.size() == 1 : MeasureLargeText(rest) <= lineWidth;
        if (lastLine && !layout.lines.empty()) break;
        int count = FitLargeText(rest, lineWidth);
        if (count < 1) count = 1;
        layout.lines.push_back(rest.substr(0, count));
        rest.erase(0, count);
    }
    if (!rest.empty()) layout.lines.push_back(twoLines ? rest : CutWithEllipsis(rest));
    int extraLines = static_cast<int>(layout.lines.size()) - 2;
    if (extraLines < 0) extraLines = 0;
    layout.width = 391 + 60;
    // Extra lines go above the usual two; the last line keeps its place.
    layout.height = 100 + lineSpacing * extraLines;
    layout.firstLineOffset = 15 + lineSpacing / 2.0 * extraLines;
    return layout;
}

void DrawMessage(const MessageLayout& layout, int pictureKind) {
    MouseHide();
    int slot = pictureKind + 6;
    if (slot >= 1 && slot <= 15) {
        DrawPicture(state.windowX + 12, nearest(state.windowY - state.windowHeight / 2.0 - 8),
                    slot);
    }
    int lineY = nearest(state.windowY - state.windowHeight / 2.0 - layout.firstLineOffset);
    for (const std::string& line : layout.lines) {
        DrawLargeText(state.windowX + 52, lineY, Trim(line), 0);
        lineY += lineSpacing;
    }
}

// The letter keys answer like the buttons: O for the first, N or A for the
// second; Enter answers a one-button box only; Escape answers NON or
// ANNULER, and nothing else, so that it never agrees to anything.
void TakeShortcut(const BoxKind& kind) {
    std::string key = ReadKey();
    if (key.size() != 1) return;
    if (key[0] == 27) {
        for (const BoxButton& button : kind.buttons) {
            if (button.code == answerNon || button.code == answerAnnuler) {
                state.clickedCode = button.code;
            }
        }
        return;
    }
    std::string letter = UpperCase(key);
    if (kind.buttons.size() == 1) {
        if (letter == "O" || key[0] == 13) state.clickedCode = kind.buttons[0].code;
    } else {
        if (letter == "O") state.clickedCode = kind.buttons[0].code;
        if (letter == "N" || letter == "A") state.clickedCode = kind.buttons[1].code;
    }
}

int ButtonLeft(const BoxKind& kind, size_t index) {
    double middle = state.windowX + state.windowWidth / 2.0;
    if (kind.buttons.size() == 1) return nearest(middle - 20);
    return index == 0 ? nearest(middle - 50) : nearest(middle + 5);
}

// Polls the box's buttons; the code of the one chosen, or 0.
int PollButtons(const BoxKind& kind, int pauseAfterClick) {
    for (size_t i = 0; i < kind.buttons.size(); ++i) {
        const BoxButton& button = kind.buttons[i];
        int x = ButtonLeft(kind, i);
        int y = state.windowY - 10;
        int width = button.caption == "ANNULER" ? 70 : 50;
        std::string caption = button.caption;
        // With the pointer resting on a button the letter keys and Escape
        // still answer.
        state.buttonYieldsToKeys = true;
        Button(x, y, width, 20, button.code, caption,
               {.fillColour = state.panelColour,
                .pauseAfterClick = pauseAfterClick != 0,
                .opensMenu = -1});
        if (state.clickedCode == button.code) return button.code;
    }
    return 0;
}

}  // namespace

int MessageBox(const std::string& title, int titleColour, ByRef<std::string> message,
               const std::string& boxType, int pictureKind, int pauseAfterClick) {
    message = ProperCase(message.get());
    WindowGeometry outer = SaveWindowGeometry();
    MouseHide();
    BoxKind kind = KindOfBox(boxType);
    MessageLayout layout = LayOutMessage(message.get());
    std::string shownTitle = Trim(title);

    state.screenDrawn = 0;
    for (;;) {
        RefreshClock();
        DialogWindow(-1, -1, layout.width, layout.height, shownTitle, titleColour, 0, messageLevel);
        if (state.screenDrawn == 0) DrawMessage(layout, pictureKind);
        TakeShortcut(kind);
        int chosen = PollButtons(kind, pauseAfterClick);
        if (chosen != 0) {
            state.clickedCode = 0;
            CloseDialog(messageLevel);
            RestoreWindowGeometry(outer);
            return chosen;
        }
        state.screenDrawn = 1;
        state.clickedCode = 0;
    }
}

int ShowError(const std::string& text) {
    std::string message = text;
    state.messageResult = MessageBox("Erreur", 4, message, "ok", 3, 0);
    return state.messageResult;
}

int NotAvailable() {
    std::string message = "Pas encore disponible";
    return MessageBox("non disponible", 1, message, "ok", 1, 0);
}
