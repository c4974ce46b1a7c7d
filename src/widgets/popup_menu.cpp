#include "widgets/popup_menu.h"

#include <algorithm>

#include "core/limits.h"
#include "core/panel_codes.h"
#include "core/screen_save_buffer.h"
#include "core/shared_state.h"
#include "display/platform.h"
#include "display/text.h"
#include "widgets/button.h"
#include "widgets/clock.h"
#include "widgets/frame.h"
#include "widgets/mouse_reading.h"
#include "widgets/pointer.h"

namespace {

constexpr int rowHeight = 16;

struct MenuBox {
    int left, bottom, width, height;
    bool Holds(int x, int y) const {
        return x >= left && x <= left + width && y >= bottom - height && y <= bottom;
    }
};

int MenuWidth(int count) {
    int width = MeasureLargeText(state.menuLabels[1]) + 10;
    for (int i = 2; i <= count; ++i) {
        int labelWidth = MeasureLargeText(state.menuLabels[i]);
        // A row is the menu width less 6; a label exactly 5 narrower than the
        // menu would not fit its row and show no text, so it widens the menu too.
        if (labelWidth + 6 > width) width = labelWidth + 10;
    }
    return width;
}

// The panel button under a panel menu keeps the menu open.
bool OnOwnPanelButton(int x, int y) {
    struct Area {
        int code, top, bottom;
    };
    static constexpr Area areas[] = {{newItemPanel, 35, 56},
                                     {othersPanel, 60, 81},
                                     {configurationPanel, 83, 108},
                                     {recentPanel, 108, 135},
                                     {favouritePanel, 133, 158}};
    if (x < 5 || x > 105) return false;
    for (const Area& area : areas) {
        if (state.menuCode == area.code && y >= area.top && y <= area.bottom) return true;
    }
    return false;
}

bool IsPanelMenuCode(int code) {
    // 2 belongs to no panel; the list has always held it.
    return code == recentPanel || code == newItemPanel || code == 2 || code == othersPanel ||
           code == favouritePanel;
}

void Close(const MenuBox& box, const ScreenSaveBuffer& saved) {
    MouseHide();
    PutRect(box.left - 2, box.bottom - box.height - 2, saved, PutMode::replace);
    MouseShow();
}

// One pass over the rows; the row chosen, or 0.
int PollRows(const MenuBox& box, int count) {
    RefreshClock();
    ReadMouse();
    for (int row = 1; row <= count; ++row) {
        int rowX = box.left + 3;
        int rowY = box.bottom - box.height + rowHeight * row + 3;
        state.buttonYieldsToKeys = true;  // the arrows and Escape work over a row too
        Button(rowX, rowY, box.width - 6, rowHeight, row, state.menuLabels[row],
               {.fillColour = state.panelColour, .kind = 6});
        if (state.clickedCode == row) return row;
    }
    return 0;
}

// Places the menu beside the point, keeps the screen behind it and draws its frame.
MenuBox OpenMenu(int x, int y, int count, ScreenSaveBuffer& saved) {
    MenuBox box{0, 0, MenuWidth(count), rowHeight * count + 6};
    MouseHide();
    box.left = x <= 320 ? x : x - box.width;     // opens to the left past mid-screen
    box.bottom = y <= 240 ? y + box.height : y;  // hangs below the point in the upper half
    SaveRect(box.left - 2, box.bottom - box.height - 2, box.left + box.width + 2, box.bottom + 2,
             saved);
    DrawFrame(box.left, box.bottom, box.width, box.height, -61, state.panelColour, "", 0, 0);
    MouseShow();
    return box;
}

// Keys in an open menu: the arrows move a highlight over the rows, drawn as
// the hover look, Enter chooses the highlighted row and Escape closes.
enum class KeyAnswer { none, choose, close };

void DrawRowLit(const MenuBox& box, int row, bool lit) {
    int rowY = box.bottom - box.height + rowHeight * row + 3;
    MouseHide();
    DrawFrame(box.left + 3, rowY, box.width - 6, rowHeight, lit ? -11 : -12,
              lit ? 0 : state.panelColour, state.menuLabels[row], lit ? 1 : 0, 0);
    MouseShow();
}

KeyAnswer TakeMenuKey(const MenuBox& box, int count, int& lit) {
    std::string key = ReadKey();
    if (key == "\x1b") return KeyAnswer::close;
    if (key == "\r") return lit > 0 ? KeyAnswer::choose : KeyAnswer::none;
    bool down = key == std::string("\0P", 2), up = key == std::string("\0H", 2);
    if (!down && !up) return KeyAnswer::none;
    if (lit > 0) DrawRowLit(box, lit, false);
    lit = down ? lit % count + 1 : (lit <= 1 ? count : lit - 1);
    DrawRowLit(box, lit, true);
    return KeyAnswer::none;
}

int Chosen(const MenuBox& box, const ScreenSaveBuffer& saved, int row) {
    state.menuChosen = -1;
    state.clickedCode = 0;
    state.screenDrawn = 0;
    if (IsPanelMenuCode(state.menuCode)) SetPointerShape(1);
    Close(box, saved);
    FlushKeyboard();
    return row;
}

enum class Outside { stay, closedByPress, left };

// The pointer is outside the menu. A press there closes it, except on the
// first pass, when it is still the press that opened the menu; a panel menu
// also closes once the pointer is off the menu and off its own button.
Outside PointerOutside(const MenuBox& box, int pass, int attach, int& result) {
    if (state.leftButton != 0 || state.rightButton != 0) {
        result = state.rightButton != 0 ? -2 : -1;
        while (state.leftButton != 0 || state.rightButton != 0) {
            RefreshClock();
            ReadMouse();
        }
        ReadMouse();
        if (pass >= 2) return Outside::closedByPress;
    }
    if (attach != -1) return Outside::stay;
    ReadMouse();
    // The pointer may have reached the menu itself since the last reading:
    // that is no reason to close it.
    bool staying =
        OnOwnPanelButton(state.mouseX, state.mouseY) || box.Holds(state.mouseX, state.mouseY);
    return staying ? Outside::stay : Outside::left;
}

}  // namespace

int PopupMenu(int x, int y, int count, int attach) {
    // menuLabels holds 20 rows; a menu with nothing in it offers nothing.
    count = std::min(count, mostPopupRows);
    if (count < 1) return 0;
    state.screenDrawn = 0;
    ScreenSaveBuffer saved;
    MenuBox box = OpenMenu(x, y, count, saved);
    int result = 0;
    int pass = 0;
    int lit = 0;  // the row the arrows highlight
    for (;;) {
        RefreshClock();
        pass = std::min(pass + 1, 2);
        ReadMouse();
        // Rows are polled until the pointer is seen outside the menu.
        KeyAnswer answer = KeyAnswer::none;
        while (state.screenDrawn == 0 || box.Holds(state.mouseX, state.mouseY)) {
            int chosen = PollRows(box, count);
            if (chosen != 0) return Chosen(box, saved, chosen);
            state.screenDrawn = 1;
            state.clickedCode = 0;
            answer = TakeMenuKey(box, count, lit);
            if (answer != KeyAnswer::none) break;
        }
        if (answer == KeyAnswer::none) answer = TakeMenuKey(box, count, lit);
        if (answer == KeyAnswer::choose) return Chosen(box, saved, lit);
        if (answer == KeyAnswer::close) {
            SetPointerShape(1);
            Close(box, saved);
            return 0;
        }
        switch (PointerOutside(box, pass, attach, result)) {
            case Outside::stay:
                continue;
            case Outside::closedByPress:
                if (IsPanelMenuCode(state.menuCode)) SetPointerShape(1);
                state.screenDrawn = 0;
                break;
            case Outside::left:
                SetPointerShape(1);
                break;
        }
        Close(box, saved);
        return result;
    }
}
