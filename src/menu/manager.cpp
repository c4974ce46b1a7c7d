#include "menu/manager.h"

#include <string>

#include "core/shared_state.h"
#include "display/platform.h"
#include "menu/group_directories.h"
#include "menu/item_actions.h"
#include "menu/menu_files.h"
#include "widgets/clock.h"
#include "widgets/dialog_window.h"
#include "widgets/frame.h"
#include "widgets/list_window.h"
#include "widgets/message_box.h"
#include "widgets/mouse_reading.h"

namespace {

constexpr int managerLevel = 2;
constexpr int managerWidth = 380;
constexpr int managerHeight = 310;
constexpr int listRows = 15;
constexpr int rowHeight = 18;

enum ButtonCode {
    codeArrowUp = 1,
    codeArrowDown = 2,
    codeOk = 3,
    codeOpen = 4,
    codeUp = 5,
    codeDelete = 6,
    codeEdit = 7,
    codeFavourite = 44,
};

constexpr int pictureGroup = 5;
constexpr int pictureProgram = 6;

// The manager's own view of the level: the list and which row carries the
// bar on screen.
struct ManagerList {
    ScrollingList scroll;
    int drawnRow = 1;
    bool barValid = false;
};

// dx right of windowX, dy above windowY; in the order each pass polls them.
constexpr WindowButton managerButtons[] = {
    {codeArrowUp, 290, 261, 18, 18, "ArrOwU", 3, 0, "Suite"},
    {codeArrowDown, 290, 6, 18, 18, "ArrOwD", 3, 0, "Suite"},
    {codeFavourite, 312, 157, 60, 20, "", 1, 14, "Ajouter aux favoris"},
    {codeOk, 312, 6, 60, 20, "Ok", 1, 0, "Sortir"},
    {codeOpen, 312, 182, 60, 20, "", 1, 13, "Ouvrir le groupe selectionne"},
    {codeUp, 312, 259, 60, 20, "Monter d'un groupe", 1, 1, "Monter d'un groupe"},
    {codeDelete, 312, 207, 60, 20, "", 1, 2, "Supprimer"},
    {codeEdit, 312, 232, 60, 20, "", 1, 3, "Editer"},
};

int EntryCount() { return state.groupCount + state.programCount; }

int SelectedPosition(const ManagerList& list) { return SelectedEntry(list.scroll); }

int RowsShown(const ManagerList& list) { return RowsShown(list.scroll, EntryCount(), listRows); }

void ResetList(ManagerList& list) { list = ManagerList{}; }

// ---------------------------------------------------------------- drawing

std::string EmptyLevelText() {
    if (EntryCount() > 0) return "";
    return state.groupPath.empty() ? "Menu principal vide" : "Groupe vide";
}

void DrawRow(const ManagerList& list, int row, bool selected) {
    int position = list.scroll.top + row - 1;
    bool isGroup = position <= state.groupCount;
    std::string name =
        isGroup ? state.groups[position].name : state.programs[position - state.groupCount].name;
    DrawFrame(state.windowX + 7, state.windowY - 278 + rowHeight * row, 276, rowHeight, -122,
              selected ? 1 : state.accentColour, name, selected ? 15 : 0,
              isGroup ? pictureGroup : pictureProgram);
}

// Only the row that loses the bar and the row that gains it are drawn.
void DrawBar(ManagerList& list) {
    if (list.scroll.sel != list.drawnRow) list.barValid = false;
    if (list.barValid || EntryCount() == 0) return;
    MouseHide();
    if (list.drawnRow >= 1 && list.drawnRow <= RowsShown(list)) DrawRow(list, list.drawnRow, false);
    if (list.scroll.sel <= RowsShown(list)) DrawRow(list, list.scroll.sel, true);
    list.drawnRow = list.scroll.sel;
    list.barValid = true;
    MouseShow();
}

void DrawList(ManagerList& list) {
    MouseHide();
    std::string emptyText = EmptyLevelText();
    DrawFrame(state.windowX + 5, state.windowY - 6, 280, 274, -10, state.accentColour, emptyText, 7,
              0);
    for (int row = 1; row <= RowsShown(list); ++row) DrawRow(list, row, false);
    list.barValid = false;
    DrawBar(list);
    MouseShow();
}

// ---------------------------------------------------------------- levels

// Makes another level current. A level whose file cannot be read is
// refused with its cause, and the level that was current is read again, so
// that the lists in memory always belong to groupPath.
bool EnterLevel(const std::string& path, int depth) {
    std::string previousPath = state.groupPath;
    int previousDepth = state.groupDepth;
    state.groupPath = path;
    state.groupDepth = depth;
    if (LoadLevel()) return true;
    std::string cause = state.fileError;
    state.groupPath = previousPath;
    state.groupDepth = previousDepth;
    LoadLevel();
    ShowError(cause);
    return false;
}

void OpenSelectedGroup(ManagerList& list) {
    int position = SelectedPosition(list);
    if (position > state.groupCount) {
        ShowError("Vous devez d'abord s\x82lectionner un groupe");
        return;
    }
    if (!EnterLevel(state.groups[position].dir, state.groupDepth + 1)) return;
    ResetList(list);
    DrawList(list);
}

void GoUpOneGroup(ManagerList& list) {
    std::string path = state.groupPath;
    int depth = state.groupDepth;
    GoUpLevel(path, depth);
    if (path == state.groupPath) return;
    if (!EnterLevel(path, depth)) return;
    ResetList(list);
    DrawList(list);
}

// ---------------------------------------------------------------- the list under the pointer

bool InListArea(int x, int y) { return InWindowList(x, y, 280); }

// 0 when the pointer is over no row shown.
int RowAt(const ManagerList& list, int x, int y) {
    return WindowListRowAt(x, y, RowsShown(list), 278);
}

void SelectRowUnderPointer(ManagerList& list) {
    int row = RowAt(list, state.mouseX, state.mouseY);
    if (row == 0) return;
    list.scroll.sel = row;
    DrawBar(list);
}

// The bar follows the pointer for as long as the left button is held.
void FollowPointerWhileDown(ManagerList& list) {
    while (state.leftButton) {
        ReadMouseWaiting();
        SelectRowUnderPointer(list);
    }
}

// True when the left button went down again within doubleClickTime on the
// row just selected: a press on a button or another row is not taken for
// the second half of a double click and reaches what it was meant for.
bool PressedAgainOnRow(const ManagerList& list) {
    return SecondPressFollows([&list](const MouseReading& mouse) {
        return RowAt(list, mouse.x, mouse.y) == list.scroll.sel;
    });
}

void HandleListPointer(ManagerList& list) {
    ReadMouseWaiting();
    if (!state.leftButton) return;
    float pressed = TimeOfDay();
    FollowPointerWhileDown(list);
    bool quickClick = SecondsSince(pressed) <= state.doubleClickTime;
    if (quickClick && PressedAgainOnRow(list) && SelectedPosition(list) <= state.groupCount) {
        // Polling goes on in the group now shown, where the second press,
        // still held, selects like any other.
        OpenSelectedGroup(list);
        return;
    }
    FollowPointerWhileDown(list);
}

// ---------------------------------------------------------------- keyboard

// Up and Down move the bar, Enter opens, Backspace goes up, Escape leaves:
// each key stands for its button, as a click would.
int ButtonForKey(const std::string& key) {
    if (key.size() == 2 && key[0] == '\0') {
        if (key[1] == 72) return codeArrowUp;
        if (key[1] == 80) return codeArrowDown;
        return 0;
    }
    if (key == "\r") return codeOpen;
    if (key == "\b") return codeUp;
    if (key == "\x1b") return codeOk;
    return 0;
}

// ---------------------------------------------------------------- the buttons

void Redraw(ManagerList& list, ListRedraw redraw) {
    if (redraw == ListRedraw::bar) DrawBar(list);
    if (redraw == ListRedraw::rows) DrawList(list);
}

void AddSelectedToFavourites(const ManagerList& list) {
    if (EntryCount() == 0) {
        ShowError("Il n'y a rien a ajouter");
        return;
    }
    state.itemAction = 3;
    RunItemAction(SelectedPosition(list));
    state.itemAction = 0;
}

void EditSelected(ManagerList& list) {
    if (EntryCount() == 0) {
        ShowError("Il n'y a rien a editer!");
        return;
    }
    state.itemAction = 1;
    RunItemAction(SelectedPosition(list));
    LoadLevel();
    ResetList(list);
    DrawList(list);
    state.itemAction = 0;
}

bool GroupMayBeDeleted(const GroupEntry& group) {
    std::string refusal = GroupDeletionRefusal(group);
    if (refusal.empty()) return true;
    ShowError(refusal);
    return false;
}

// True when an entry was deleted and the level has to be read again.
bool DeleteSelected(const ManagerList& list) {
    if (EntryCount() == 0) {
        ShowError("Il n'y a rien a supprimer");
        return false;
    }
    int position = SelectedPosition(list);
    bool isGroup = position <= state.groupCount;
    std::string name =
        isGroup ? state.groups[position].name : state.programs[position - state.groupCount].name;
    std::string question =
        std::string("Supprimer ") + (isGroup ? "le groupe " : "le programme ") + "\"" + name + "\"";
    state.messageResult = MessageBox("Confirmation", 1, question, "ouinon", 2, 0);
    if (state.messageResult != answerOui) return false;
    if (isGroup && !GroupMayBeDeleted(state.groups[position])) return false;
    int kind = isGroup ? 1 : 2;
    int index = isGroup ? position : position - state.groupCount;
    if (!DeleteEntry(state.groupPath, kind, index, state.groupCount, state.programCount)) {
        ShowError("Suppression impossible: " + state.fileError);
    }
    return true;
}

void PollButton(const WindowButton& button) {
    PollWindowButton(button, state.windowX + button.dx, state.windowY - button.dy);
}

enum class AfterButton { goOn, reload, leave };

AfterButton ActOnButton(int code, ManagerList& list) {
    switch (code) {
        case codeArrowUp:
            Redraw(list, MoveBarUp(list.scroll));
            break;
        case codeArrowDown:
            Redraw(list, MoveBarDown(list.scroll, EntryCount(), listRows));
            break;
        case codeFavourite:
            AddSelectedToFavourites(list);
            break;
        case codeOk:
            return AfterButton::leave;
        case codeOpen:
            OpenSelectedGroup(list);
            break;
        case codeUp:
            GoUpOneGroup(list);
            break;
        case codeDelete:
            return DeleteSelected(list) ? AfterButton::reload : AfterButton::goOn;
        case codeEdit:
            EditSelected(list);
            break;
    }
    return AfterButton::goOn;
}

AfterButton PollButtons(ManagerList& list) {
    for (const WindowButton& button : managerButtons) {
        PollButton(button);
        if (state.clickedCode != button.code) continue;
        state.clickedCode = 0;
        AfterButton after = ActOnButton(button.code, list);
        if (after != AfterButton::goOn) return after;
    }
    return AfterButton::goOn;
}

// ---------------------------------------------------------------- opening and leaving

void EmptyHistory() {
    state.historyPos = 0;
    state.historyCount = 0;
    state.historyPath.assign(1, {});
    state.historyName.assign(1, {});
}

// The main menu becomes current, with an empty path indicator to match.
Resume LeaveManager() {
    state.groupPath.clear();
    state.groupNamePath.clear();
    state.groupDepth = 0;
    LoadLevel();
    state.screenDrawn = 0;
    CloseDialog(managerLevel);
    if (state.drawMainScreen) state.drawMainScreen();
    return Resume::itemList;
}

}  // namespace

Resume OpenManager() {
    // Without a readable main menu there is nothing to walk: the level shown
    // stays as it was.
    if (!EnterLevel("", 0)) return Resume::goOn;
    EmptyHistory();
    state.clickedCode = 0;
    state.screenDrawn = 0;
    ManagerList list;
    for (;;) {
        RefreshClock();
        DialogWindow(-1, -1, managerWidth, managerHeight, "Gestionnaire", 1, 0, managerLevel);
        if (state.screenDrawn == 0) {
            LoadLevel();
            ResetList(list);
            DrawList(list);
        }
        RefreshClock();
        ReadMouse();
        while (state.clickedCode == 0 && state.screenDrawn == 1 &&
               InListArea(state.mouseX, state.mouseY)) {
            HandleListPointer(list);
            state.clickedCode = ButtonForKey(ReadKey());
            ReadMouse();
        }
        if (state.clickedCode == 0 && state.screenDrawn == 1) {
            state.clickedCode = ButtonForKey(ReadKey());
        }
        AfterButton after = PollButtons(list);
        if (after == AfterButton::leave) return LeaveManager();
        if (after == AfterButton::reload) {
            RedrawDialog(managerLevel);
            state.clickedCode = 0;
            continue;
        }
        state.clickedCode = 0;
        state.screenDrawn = 1;
    }
}
