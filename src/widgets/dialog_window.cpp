/*
 * Opens, drags and closes framed dialogs by keeping a copy of the screen under each level and
 * putting it back when the window moves or goes. Position and size live in the shared state, with
 * windowY as the bottom edge, so dragging and closing act on whichever geometry is there at the
 * time. state.screenDrawn hands work to the caller: opening or moving sets it to 0, and the title
 * bar is watched once it is 1. An inner dialog must be closed before the outer one's geometry is
 * restored.
 */
#include "widgets/dialog_window.h"

#include <algorithm>

#include "core/limits.h"
#include "core/shared_state.h"
#include "display/platform.h"
#include "widgets/clock.h"
#include "widgets/frame.h"
#include "widgets/mouse_reading.h"
#include "widgets/window.h"

namespace {

constexpr int firstLevel = 1;
constexpr int lastLevel = dialogLevels;

bool KnownLevel(int level) { return level >= firstLevel && level <= lastLevel; }

int WindowTop() { return state.windowY - state.windowHeight; }

// The window's whole area, frame and outer ring included. Each buffer is
// sized afresh for the rectangle it takes.
void SaveWindowArea(int level) {
    state.dialogBackground[level].clear();
    SaveRect(state.windowX - 1, WindowTop() - 2, state.windowX + state.windowWidth + 2,
             state.windowY + 1, state.dialogBackground[level]);
}

void DrawDialogFrame(const std::string& title, int titleColour) {
    int x = state.windowX;
    int y = state.windowY;
    int bodyColour = state.panelColour;
    OpenWindow(x, y, state.windowWidth, state.windowHeight, titleColour, title, bodyColour, 0);
}

// With closeBox at -1 the handle stops 21 pixels short of the right edge instead of 3: for windowX
// 100 and width 200 it spans columns 104 to 279 rather than 297.
bool InHandle(const MouseReading& mouse, int closeBox) {
    int rightMargin = closeBox == -1 ? 21 : 3;
    int top = WindowTop();
    return mouse.x >= state.windowX + 4 &&
           mouse.x <= state.windowX + state.windowWidth - rightMargin && mouse.y >= top + 3 &&
           mouse.y <= top + 18;
}

// Top and bottom edges of where the window would go, drawn (and erased, by
// drawing again) by exclusive-or with the strip saved at opening.
void XorOutline(int level, int left, int top) {
    const ScreenSaveBuffer& strip = state.dialogStrip[level];
    // The two rows match the top and bottom of the saved area: for top 100 and height 80 they are
    // 98 and 181.
    PutRect(left - 1, top - 2, strip, PutMode::xorPixels);
    PutRect(left - 1, top + state.windowHeight + 1, strip, PutMode::xorPixels);
}

struct Outline {
    int left;
    int top;
};

// The driver keeps the pointer inside the confining ranges; the outline is
// held to the same limits so that a window can never be put off the screen.
Outline OutlineAt(const MouseReading& mouse, int grabX, int grabY) {
    int left = state.windowX + mouse.x - grabX;
    int top = WindowTop() + mouse.y - grabY;
    int rightmost = 637 - state.windowWidth;
    int lowest = 478 - state.windowHeight;
    // std::clamp needs its low bound no greater than its high one, so a window too big for the
    // range is left unclamped.
    if (rightmost >= 2) left = std::clamp(left, 2, rightmost);
    if (lowest >= 2) top = std::clamp(top, 2, lowest);
    return {left, top};
}

void RecordPlace(int level) {
    state.dialogPlaces[level] = {true, state.windowX, state.windowY, state.windowWidth,
                                 state.windowHeight};
}

void Open(int x, int y, int width, int height, const std::string& title, int titleColour,
          int level) {
    // -1 centres the window, vertically about row 220. Halves round to even: width 301 gives
    // 169.5, so 170; height 101 gives a bottom edge of 270.5, so 270.
    state.windowX = x == -1 ? nearest(320 - width / 2.0) : x;
    state.windowY = y == -1 ? nearest(height / 2.0 - 20 + 240) : y;
    state.windowWidth = width;
    state.windowHeight = height;
    MouseHide();
    // Both saves must come before the frame is drawn, or the window itself would be put back on
    // closing.
    SaveWindowArea(level);
    int top = WindowTop();
    state.dialogStrip[level].clear();
    SaveRect(state.windowX - 1, top - 2, state.windowX + width + 2, top - 2,
             state.dialogStrip[level]);
    DrawDialogFrame(title, titleColour);
    RecordPlace(level);
    MouseShow();
    ReadMouse();
}

// Follows the pressed left button with the outline; returns where the
// outline was last shown and where the pointer was at release.
void DragOutline(int level, int grabX, int grabY, MouseReading mouse, Outline& shown,
                 Outline& released) {
    // The ranges are OutlineAt's limits expressed as pointer positions: windowX 100, width 200 and
    // grabX 150 give 52 to 387, which puts the left edge at 2 to 437.
    MouseSetXRange(grabX - state.windowX + 2, grabX - state.windowWidth - state.windowX + 637);
    MouseSetYRange(state.windowHeight + grabY - state.windowY + 2, grabY - state.windowY + 478);
    Outline current = OutlineAt(mouse, grabX, grabY);
    shown = current;
    while (mouse.left == 1) {
        // Runs while no outline is on the screen; a clock drawn over one would spoil its erasing
        // by exclusive-or.
        RefreshClock();
        XorOutline(level, current.left, current.top);
        shown = current;
        MouseShow();
        WaitRetrace();
        MouseHide();
        mouse = ReadMouse();
        current = OutlineAt(mouse, grabX, grabY);
        XorOutline(level, shown.left, shown.top);
    }
    MouseSetXRange(0, 640);
    MouseSetYRange(0, 480);
    // Taken from the reading that ended the loop, so it may differ from the last outline drawn.
    released = current;
}

void MoveWindow(int level, Outline to, const std::string& title, int titleColour) {
    MouseHide();
    // The old place is restored before the geometry changes and before the new area is saved;
    // otherwise the new copy could contain the old window.
    PutRect(state.windowX - 1, WindowTop() - 2, state.dialogBackground[level], PutMode::replace);
    state.windowX = to.left;
    state.windowY = to.top + state.windowHeight;
    SaveWindowArea(level);
    DrawDialogFrame(title, titleColour);
    RecordPlace(level);
    MouseShow();
}

// Keeps control while the pointer rests on the handle, until it leaves, a key waits or a drag
// ends. A button already down on arrival starts a drag too.
void WatchTitleBar(const std::string& title, int titleColour, int closeBox, int level) {
    for (;;) {
        MouseShow();
        MouseReading mouse = ReadMouse();
        if (!InHandle(mouse, closeBox)) return;
        while (InHandle(mouse, closeBox) && mouse.left == 0) {
            if (KeyWaiting()) return;  // for the window's own keys, Escape and the rest
            RefreshClock();
            mouse = ReadMouse();
        }
        if (!InHandle(mouse, closeBox)) return;

        // The first reading anchors the drag and the second is its first position; if the button
        // is up by then, the watch starts over.
        MouseReading grab = ReadMouse();
        mouse = ReadMouse();
        if (mouse.left == 0) continue;

        Outline shown{};
        Outline released{};
        DragOutline(level, grab.x, grab.y, mouse, shown, released);
        // An outline last shown at the window's own place counts as no move, so the contents stay
        // and need no redraw.
        if (shown.left == state.windowX && shown.top == WindowTop()) {
            state.screenDrawn = 1;
            MouseShow();
            return;
        }
        MoveWindow(level, released, title, titleColour);
        state.screenDrawn = 0;
        return;
    }
}

}  // namespace

void DialogWindow(int x, int y, int width, int height, const std::string& title, int titleColour,
                  int closeBox, int level) {
    // Only three levels have buffers; a call for another level has nowhere to
    // keep the screen behind it and is ignored.
    if (!KnownLevel(level)) return;
    // Position and size count only at opening; later calls ignore them, so a dragged window stays
    // where it was put.
    if (!state.dialogPlaces[level].open) {
        OpenDialog(x, y, width, height, title, titleColour, level);
    } else if (state.screenDrawn == 1) {
        WatchTitleBar(title, titleColour, closeBox, level);
    }
}

void OpenDialog(int x, int y, int width, int height, const std::string& title, int titleColour,
                int level) {
    if (!KnownLevel(level)) return;
    Open(x, y, width, height, title, titleColour, level);
    state.screenDrawn = 0;
}

void RedrawDialog(int level) {
    if (KnownLevel(level) && state.dialogPlaces[level].open) state.screenDrawn = 0;
}

void CloseDialog(int level) {
    if (!KnownLevel(level)) return;
    state.dialogPlaces[level].open = false;
    // Empty when nothing has been saved for this level, so there is nothing to put back.
    if (state.dialogBackground[level].empty()) return;
    MouseHide();
    PutRect(state.windowX - 1, state.windowY - state.windowHeight - 2,
            state.dialogBackground[level], PutMode::replace);
    MouseShow();
}

void ForgetOpenDialogs() {
    // Clears the flags without repainting; the next DialogWindow call for a level opens it afresh.
    for (DialogPlace& place : state.dialogPlaces) place.open = false;
}

bool OpenDialogReaches(int x, int y) {
    for (const DialogPlace& place : state.dialogPlaces) {
        // Both tests are strict: a window at x 300 and 284 wide does not reach past column 584.
        if (place.open && place.x + place.width > x && place.y > y) return true;
    }
    return false;
}

WindowGeometry SaveWindowGeometry() {
    return {state.windowX, state.windowY, state.windowWidth, state.windowHeight};
}

void RestoreWindowGeometry(const WindowGeometry& saved) {
    state.windowX = saved.x;
    state.windowY = saved.y;
    state.windowWidth = saved.width;
    state.windowHeight = saved.height;
}
