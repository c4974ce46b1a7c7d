#include "widgets/tooltip.h"

#include "core/limits.h"
#include "core/shared_state.h"
#include "display/platform.h"
#include "display/text.h"
#include "widgets/clock.h"
#include "widgets/mouse_reading.h"

namespace {

constexpr int lineLength = tooltipLineLength;

// The small font's first ink row lies one below the row it is drawn at.
void DrawTooltipLine(int x, int inkTop, const std::string& text, int colour) {
    DrawSmallText(x + 2, inkTop - 1, text, colour);
}

void DrawOneLine(int& x, int y, const std::string& text, int borderColour, int fillColour,
                 int textColour) {
    int w = 6 * static_cast<int>(text.size());
    if (x > 320) x -= w;
    SaveRect(x, y, x + w + 4, y + 12, state.tooltipSave);
    DrawBox(x, y, x + w + 2, y + 9, borderColour);
    FillBox(x + 1, y + 1, x + w + 1, y + 8, fillColour);
    DrawTooltipLine(x, y + 2, text, textColour);
}

// Longer texts go into a box 240 wide, 40 characters a line, in capitals.
void DrawSeveralLines(int& x, int y, const std::string& text) {
    int lines = (static_cast<int>(text.size()) + lineLength - 1) / lineLength;
    int bottom = y + 1 + 8 * lines;
    if (x > 320) x -= 240;
    SaveRect(x, y, x + 242, bottom, state.tooltipSave);
    DrawBox(x, y, x + 242, bottom, 1);
    FillBox(x + 1, y + 1, x + 241, bottom - 1, 9);
    for (int line = 0; line < lines; ++line) {
        std::string part = Trim(UpperCase(text.substr(line * lineLength, lineLength)));
        DrawTooltipLine(x, y + 2 + 8 * line, part, 11);
    }
}

bool Inside(int left, int right, int top, int bottom) {
    return state.mouseX >= left && state.mouseX <= right && state.mouseY >= top &&
           state.mouseY <= bottom;
}

}  // namespace

void ShowTooltip(int x, int y, std::string text, int hotLeft, int hotRight, int hotTop,
                 int hotBottom, int borderColour, int fillColour, int textColour, int upperCase) {
    // A main-screen button's tooltip closes when a key is typed, as the
    // button gives way to it.
    bool yieldsToKeys = state.buttonYieldsToKeys;
    state.buttonYieldsToKeys = false;
    if (upperCase == -1) text = UpperCase(text);
    if (Trim(text).empty()) return;
    // Comments and program locations can run past three lines; the tooltip
    // then shows what fits and marks the cut rather than showing nothing.
    if (static_cast<int>(text.size()) > mostTooltipChars)
        text = text.substr(0, mostTooltipChars - 3) + "...";
    MouseHide();
    if (static_cast<int>(text.size()) <= lineLength) {
        DrawOneLine(x, y, text, borderColour, fillColour, textColour);
    } else {
        DrawSeveralLines(x, y, text);
    }
    MouseShow();
    for (;;) {
        ReadMouse();
        while (Inside(hotLeft, hotRight, hotTop, hotBottom) && state.leftButton == 0 &&
               state.rightButton == 0 && !(yieldsToKeys && KeyWaiting())) {
            RefreshClock();
            ReadMouse();
            MouseShow();
        }
        // The right button opens the context menu of an item (9 to 53) only;
        // on any other button it leaves the tooltip up.
        bool rightKeepsTooltip =
            state.rightButton != 0 && (state.hoveredCode < 9 || state.hoveredCode > 53);
        if (!rightKeepsTooltip) break;
        RefreshClock();
    }
    MouseHide();
    PutRect(x, y, state.tooltipSave, PutMode::replace);
    MouseShow();
    state.tooltipSave.clear();
}
