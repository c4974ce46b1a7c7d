/*
 * Moves a selection through a scrolling list and maps pointer positions to its rows, leaving the
 * drawing to the caller, who learns from ListRedraw how much to repaint. Entries and rows count
 * from 1. Hit tests read the shared window geometry at each call, so they follow a window that has
 * moved.
 */
#include "widgets/list_window.h"

#include <algorithm>
#include <string>

#include "core/shared_state.h"
#include "display/platform.h"
#include "widgets/button.h"
#include "widgets/clock.h"

namespace {

constexpr int rowHeight = 18;

}  // namespace

int SelectedEntry(const ScrollingList& list) { return list.top + list.sel - 1; }

int RowsShown(const ScrollingList& list, int count, int pageRows) {
    // With count 20, top 15 and pageRows 10, 6 rows hold entries; an empty list gives 0. pageRows
    // must not be negative, since std::clamp needs ordered bounds.
    return std::clamp(count - list.top + 1, 0, pageRows);
}

ListRedraw MoveBarUp(ScrollingList& list) {
    if (list.sel > 1) {
        --list.sel;
        return ListRedraw::bar;
    }
    if (list.top > 1) {
        --list.top;
        return ListRedraw::rows;
    }
    return ListRedraw::nothing;
}

ListRedraw MoveBarDown(ScrollingList& list, int count, int pageRows) {
    if (list.sel < pageRows && SelectedEntry(list) < count) {
        ++list.sel;
        return ListRedraw::bar;
    }
    // Only a full page scrolls: with 20 entries and 10 rows, top stops at 11.
    if (list.sel == pageRows && list.top + pageRows - 1 < count) {
        ++list.top;
        return ListRedraw::rows;
    }
    return ListRedraw::nothing;
}

bool InWindowList(int x, int y, int areaHeight) {
    return x >= state.windowX + 5 && x <= state.windowX + state.windowWidth - 95 &&
           y >= state.windowY - areaHeight && y <= state.windowY - 6;
}

int WindowListRowAt(int x, int y, int rowsShown, int firstRowBase) {
    if (x < state.windowX + 7 || x > state.windowX + state.windowWidth - 97) return 0;
    int hit = 0;
    for (int row = 1; row <= rowsShown; ++row) {
        int bottom = state.windowY - firstRowBase + rowHeight * row;
        // The loop runs on after a match, so the lower row overwrites hit on a shared line.
        if (y >= bottom - rowHeight && y <= bottom) hit = row;
    }
    return hit;
}

MouseReading ReadMouseWaiting() {
    RefreshClock();
    MouseShow();
    return ReadMouse();
}

bool SecondPressFollows(const std::function<bool(const MouseReading&)>& pointerStays) {
    // The button must already be up here, or the first press would count as the second.
    float releasedAt = TimeOfDay();
    for (;;) {
        MouseReading mouse = ReadMouseWaiting();
        if (!pointerStays(mouse)) return false;
        if (mouse.left == 1) return true;
        if (SecondsSince(releasedAt) > state.doubleClickTime) return false;
    }
}

void PollWindowButton(const WindowButton& button, int x, int y) {
    std::string caption = button.caption;
    state.buttonYieldsToKeys = true;  // the window's keys work with the pointer on a button
    Button(x, y, button.width, button.height, button.code, caption,
           {.fillColour = state.panelColour,
            .kind = button.kind,
            .picture = button.picture,
            .tooltip = button.tooltip});
}
