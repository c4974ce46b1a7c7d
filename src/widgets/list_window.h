#pragma once

// The scrolling list of a movable window, as the manager and the file
// browser show it: rows of 18 pixels picked with the mouse, a selection bar
// moved a row or a page at a time, and a column of buttons with one look.

#include <functional>

#include "widgets/mouse_reading.h"

// Which entry heads the list and which row (from 1) carries the bar.
struct ScrollingList {
    int top = 1;
    int sel = 1;
};

// What a move asks to be drawn again: nothing, the two rows the bar left
// and reached, or every row (the list scrolled).
enum class ListRedraw { nothing, bar, rows };

int SelectedEntry(const ScrollingList& list);
// Rows holding an entry, at most pageRows.
int RowsShown(const ScrollingList& list, int count, int pageRows);
// The bar a row up, or the list an entry down once the bar is at the top.
ListRedraw MoveBarUp(ScrollingList& list);
// The bar a row down while an entry follows, or the list an entry up once
// the bar is at the bottom of a full page.
ListRedraw MoveBarDown(ScrollingList& list, int count, int pageRows);

// The list area: x from windowX + 5 to windowX + windowWidth - 95, y from
// windowY - areaHeight to windowY - 6.
bool InWindowList(int x, int y, int areaHeight);

// The row (1 to rowsShown) under the pointer, 0 for none. Row k spans the 18
// pixels above windowY - firstRowBase + 18k; a y on the line two rows share
// belongs to the lower one.
int WindowListRowAt(int x, int y, int rowsShown, int firstRowBase);

// After a quick click: true when the left button goes down again within
// doubleClickTime. The wait ends as soon as `pointerStays` says no, so that
// a quick press elsewhere (on a button, say) reaches what it lands on.
bool SecondPressFollows(const std::function<bool(const MouseReading&)>& pointerStays);

// One reading in a waiting loop: the clock refreshed, the pointer shown.
MouseReading ReadMouseWaiting();

struct WindowButton {
    int code;
    int dx;  // where the button lies, each window measuring from its own edges
    int dy;
    int width;
    int height;
    const char* caption;
    int kind;
    int picture;
    const char* tooltip;
};

// Polls the button at (x, y): panelColour, captions 0 and 1 on hover, no
// pause after the click, no menu.
void PollWindowButton(const WindowButton& button, int x, int y);
