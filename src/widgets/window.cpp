#include "widgets/window.h"

#include <cstdlib>

#include "core/shared_state.h"
#include "display/glyph.h"
#include "display/platform.h"
#include "display/text.h"
#include "widgets/frame.h"

namespace {

// The saved rectangle always starts at column 168, whatever x is: the edit
// dialogs are centred 300 wide (x = 170), and 168 takes in the panel's outer
// ring on the left and room on the right.
constexpr int saveLeft = 168;

void SaveWindowBackground(int y, int width, int height) {
    int right = width + 174;
    int top = y - height - 5;
    int bottom = y + 10;
    int rectWidth = right - saveLeft + 1;
    int rectHeight = bottom - top + 1;
    int bytes = 4 + (rectWidth + 7) / 8 * rectHeight * 4;
    state.windowSave.assign(nearest(bytes / 2.0) + 1, 0);
    SaveRect(saveLeft, top, right, bottom, state.windowSave);
}

void DrawWindowTitle(int x, int y, int width, int height, const std::string& title) {
    std::string text = UpperCase(title);
    // Titles too long for the 8 x 16 set fall back to the narrower large font.
    if (6 * static_cast<int>(text.size()) > width - 20) {
        DrawLargeText(x + 10, y - height + 7, text, 15);
    } else {
        DrawRomText(x + 7, y - height + 4, text, 15);
    }
}

}  // namespace

void OpenWindow(ByRef<int> x, ByRef<int> y, int width, int height, int titleColour,
                const std::string& title, ByRef<int> bodyColour, int saveBackground) {
    MouseHide();
    if (x.get() < 0) x = nearest(320 - width / 2.0);
    if (y.get() < 0) y = nearest(height / 2.0 + 240);
    bool withSeparator = true;
    if (bodyColour.get() == 16) {
        bodyColour = 7;
        withSeparator = false;
    }
    int left = x.get();
    int bottom = y.get();
    if (saveBackground == -1) SaveWindowBackground(bottom, width, height);

    std::string noCaption;
    int captionColour = 15;
    DrawFrame(left, bottom, width, height + 1, -1, std::abs(bodyColour.get()), noCaption,
              captionColour, 0);
    FillBox(left + 4, bottom - height + 3, left + width - 3, bottom - height + 18, titleColour);
    // A negative body colour asks for the body without separator.
    if (withSeparator && bodyColour.get() > 0) {
        DrawSeparator(left + 4, bottom - height + 21, width - 7, state.separatorStyle);
    }
    DrawWindowTitle(left, bottom, width, height, title);
    MouseShow();
}

void CloseWindow(int left, int top) {
    // Without a saved rectangle (a close not paired with a saving open) there
    // is nothing to put back, and the screen is left alone.
    if (state.windowSave.size() <= 1) return;
    MouseHide();
    PutRect(left, top, state.windowSave, PutMode::replace);
    MouseShow();
    state.windowSave.assign(1, 0);
}
