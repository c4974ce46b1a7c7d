#include "desktop/appearance_list.h"

#include <string>

#include "core/shared_state.h"
#include "display/platform.h"
#include "menu/menu_files.h"
#include "widgets/button.h"
#include "widgets/clock.h"
#include "widgets/dialog_window.h"
#include "widgets/frame.h"
#include "widgets/list_window.h"
#include "widgets/message_box.h"
#include "widgets/mouse_reading.h"

namespace {

constexpr int listLevel = 2;
constexpr int listWidth = 260;
constexpr int listHeight = 100;
constexpr int rowHeight = 18;
constexpr int cancelCode = 1;
constexpr int schemeCount = 2;

// Row k shows appearance k - 1.
const char* const schemeNames[schemeCount] = {"Couleurs habituelles (cyan)", "Gris clair"};

int Top() { return state.windowY - state.windowHeight; }
int RowBottom(int row) { return Top() + 27 + rowHeight * row; }

void DrawRow(int row, bool selected) {
    MouseHide();
    DrawFrame(state.windowX + 7, RowBottom(row), listWidth - 14, rowHeight, -122,
              selected ? 1 : state.accentColour, std::string(schemeNames[row - 1]),
              selected ? 15 : 0, 0);
    MouseShow();
}

void DrawContents(int selected) {
    MouseHide();
    DrawFrame(state.windowX + 5, RowBottom(schemeCount) + 2, listWidth - 10,
              rowHeight * schemeCount + 4, -10, state.accentColour, "", 7, 0);
    for (int row = 1; row <= schemeCount; ++row) DrawRow(row, row == selected);
    MouseShow();
}

// The row under the pointer, 0 for none.
int RowAt(const MouseReading& mouse) {
    if (mouse.x < state.windowX + 7 || mouse.x > state.windowX + listWidth - 7) return 0;
    for (int row = 1; row <= schemeCount; ++row) {
        if (mouse.y > RowBottom(row) - rowHeight && mouse.y <= RowBottom(row)) return row;
    }
    return 0;
}

// A press on a row counts when it is released on the same row.
int ClickedRow(MouseReading mouse) {
    int row = RowAt(mouse);
    if (row == 0 || mouse.left == 0) return 0;
    while (mouse.left != 0) mouse = ReadMouseWaiting();
    return RowAt(mouse) == row ? row : 0;
}

enum class Choice { none, apply, close };

Choice TakeKey(int& selected) {
    std::string key = ReadKey();
    if (key == "\r") return Choice::apply;
    if (key == "\x1b") return Choice::close;
    bool down = key == std::string("\0P", 2), up = key == std::string("\0H", 2);
    if ((down && selected < schemeCount) || (up && selected > 1)) {
        DrawRow(selected, false);
        selected += down ? 1 : -1;
        DrawRow(selected, true);
    }
    return Choice::none;
}

Choice PollCancel() {
    state.buttonYieldsToKeys = true;  // the keys work with the pointer on Annuler too
    Button(state.windowX + listWidth - 78, state.windowY - 7, 70, 20, cancelCode, "Annuler",
           {.fillColour = state.panelColour, .tooltip = "Fermer sans changer"});
    return state.clickedCode == cancelCode ? Choice::close : Choice::none;
}

// init.cfg read and written again with only its appearance changed, from
// whatever level is open; a damaged file is refused and left as it is.
bool SaveAppearance(int appearance) {
    LevelContents mainMenu;
    if (!ReadLevel("", mainMenu).empty()) return false;
    mainMenu.appearance = appearance;
    if (!WriteLevel("", mainMenu).empty()) return false;
    state.appearance = appearance;
    return true;
}

// The scheme chosen is written first; only once it is kept does the screen
// change to it.
Resume Apply(int appearance) {
    if (appearance == state.appearance) return Resume::goOn;
    if (!SaveAppearance(appearance)) {
        std::string message =
            "Apparence non enregistr\x82"
            "e: " +
            state.fileError;
        MessageBox("Erreur", 4, message, "ok", 3, 0);
        return Resume::goOn;
    }
    ApplyColourScheme();
    return Resume::screenSetUp;
}

}  // namespace

Resume ChooseAppearance() {
    state.menuCommand = 0;
    state.screenDrawn = 0;
    int selected = state.appearance == 1 ? 2 : 1;
    for (;;) {
        RefreshClock();
        DialogWindow(-1, -1, listWidth, listHeight, "Apparence", 1, 0, listLevel);
        if (state.screenDrawn == 0) DrawContents(selected);
        Choice choice = TakeKey(selected);
        // Over the rows only the rows read the mouse: a button polled then
        // would hold on to a press that begins on a row.
        MouseReading mouse = ReadMouse();
        if (choice == Choice::none && RowAt(mouse) != 0) {
            int row = ClickedRow(mouse);
            if (row != 0) {
                selected = row;
                choice = Choice::apply;
            }
        } else if (choice == Choice::none) {
            choice = PollCancel();
        }
        if (choice != Choice::none) {
            state.clickedCode = 0;
            CloseDialog(listLevel);
            return choice == Choice::apply ? Apply(selected - 1) : Resume::goOn;
        }
        state.screenDrawn = 1;
        state.clickedCode = 0;
    }
}
