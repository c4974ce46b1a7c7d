#include "browser/file_browser.h"

#include <algorithm>
#include <vector>

#include "browser/directory_listing.h"
#include "core/shared_state.h"
#include "display/platform.h"
#include "display/text.h"
#include "widgets/clock.h"
#include "widgets/dialog_window.h"
#include "widgets/frame.h"
#include "widgets/list_window.h"
#include "widgets/message_box.h"
#include "widgets/mouse_reading.h"
#include "widgets/pointer.h"

namespace {

constexpr int browserLevel = 3;
constexpr int browserWidth = 280;
constexpr int browserHeight = 234;
constexpr int pageRows = 10;
constexpr int rowHeight = 18;
constexpr int rowWidth = 266;
constexpr int rowTextLeft = 21;  // where a picture row puts its caption
constexpr int directoryPicture = 15;
constexpr int filePicture = 6;
constexpr const char* driveRoot = "C:\\";

constexpr int closeCode = 455;
constexpr int moveUpCode = 1;
constexpr int moveDownCode = 2;
constexpr int chooseCode = 3;
constexpr int enterCode = 4;
constexpr int goUpCode = 5;

struct Browser {
    std::string wanted;
    std::string cur = driveRoot;
    int depth = 0;
    Listing items;               // directories, then the wanted files
    ScrollingList list;          // the selected row runs 1 to 10
    bool contentsStale = false;  // a new directory is listed: redraw in place
};

int WindowTop() { return state.windowY - state.windowHeight; }

// Counted as far as the page and the item after it: all that the rows and
// the moves of the list ask of the count.
int ItemCount(const Browser& browser) {
    return browser.items.CountUpTo(browser.list.top + pageRows);
}

int RowsShown(const Browser& browser) {
    return RowsShown(browser.list, ItemCount(browser), pageRows);
}

// The item in row k, or nothing when the list ends above it.
const ListedItem* ItemInRow(const Browser& browser, int row) {
    int index = browser.list.top + row - 1;
    if (row < 1) return nullptr;
    return browser.items.At(index);
}

const ListedItem* SelectedItem(const Browser& browser) {
    return ItemInRow(browser, browser.list.sel);
}

// ---------------------------------------------------------------- drawing

// Picture rows do not shorten their caption: a name wider than the row is
// cut here, so that it stays inside the list.
std::string ShownName(const std::string& name) {
    int room = rowWidth - rowTextLeft - 3;
    if (MeasureLargeText(name) <= room) return name;
    int kept = FitLargeText(name, room - MeasureLargeText("...") - 1);
    return name.substr(0, kept) + "...";
}

void DrawRow(const Browser& browser, int row, bool selected) {
    const ListedItem* item = ItemInRow(browser, row);
    if (item == nullptr) return;
    std::string caption = ShownName(item->name);
    int captionColour = selected ? 15 : 0;
    DrawFrame(state.windowX + 7, state.windowY - 188 + rowHeight * row, rowWidth, rowHeight, -122,
              selected ? 1 : state.accentColour, caption, captionColour,
              item->isDirectory ? directoryPicture : filePicture);
}

void DrawList(const Browser& browser) {
    MouseHide();
    std::string caption = browser.items.At(1) == nullptr ? "Programme non trouv\x82" : "";
    DrawFrame(state.windowX + 5, state.windowY - 6, 270, 184, -10, state.accentColour, caption, 7,
              0);
    for (int row = 1; row <= RowsShown(browser); ++row) DrawRow(browser, row, false);
    DrawRow(browser, browser.list.sel, true);
    MouseShow();
}

void DrawContents(const Browser& browser) {
    MouseHide();
    DrawLargeText(state.windowX + 7, WindowTop() + 27, "Double-cliquez pour valider", 0);
    DrawList(browser);
    MouseShow();
}

// Only the two rows that change are drawn again: the bar left row `was`.
void DrawBarMove(const Browser& browser, int was) {
    MouseHide();
    DrawRow(browser, was, false);
    DrawRow(browser, browser.list.sel, true);
    MouseShow();
}

void MoveSelection(Browser& browser, int newRow) {
    if (newRow == browser.list.sel) return;
    int was = browser.list.sel;
    browser.list.sel = newRow;
    DrawBarMove(browser, was);
}

// ---------------------------------------------------------------- actions

// Lists `path` and makes it the current one; a directory that cannot be
// read leaves the previous one shown.
bool OpenDirectory(Browser& browser, const std::string& path) {
    SetPointerShape(2);
    Listing items;
    bool read = ReadListing(path, browser.wanted, items);
    SetPointerShape(1);
    if (!read) return false;
    browser.cur = path;
    browser.items = std::move(items);
    browser.list.top = 1;
    browser.list.sel = 1;
    browser.contentsStale = true;
    return true;
}

void ReportUnreadable() { ShowError("Impossible de lire ce r\x82pertoire"); }

// After a move of the bar or the list from the row `was`.
void Redraw(Browser& browser, ListRedraw redraw, int was) {
    if (redraw == ListRedraw::rows) DrawList(browser);
    if (redraw == ListRedraw::bar) DrawBarMove(browser, was);
}

void MoveUp(Browser& browser) {
    int was = browser.list.sel;
    Redraw(browser, MoveBarUp(browser.list), was);
}

void MoveDown(Browser& browser) {
    int was = browser.list.sel;
    Redraw(browser, MoveBarDown(browser.list, ItemCount(browser), pageRows), was);
}

void EnterSelected(Browser& browser) {
    const ListedItem* item = SelectedItem(browser);
    if (item == nullptr || !item->isDirectory) return;
    if (!OpenDirectory(browser, Trim(browser.cur) + item->name + "\\")) {
        ReportUnreadable();
        return;
    }
    ++browser.depth;
}

// C:\A\B\ becomes C:\A\ ; names never hold a backslash.
std::string ParentOf(const std::string& path) {
    std::string trimmed = Trim(path);
    size_t cut = trimmed.rfind('\\', trimmed.size() - 2);
    return trimmed.substr(0, cut + 1);
}

void GoUp(Browser& browser) {
    if (browser.depth == 0) return;
    if (!OpenDirectory(browser, ParentOf(browser.cur))) {
        ReportUnreadable();
        return;
    }
    --browser.depth;
}

// The chosen file's path, or "" (with a message) when no file is selected.
std::string ChosenPath(const Browser& browser) {
    const ListedItem* item = SelectedItem(browser);
    if (item != nullptr && !item->isDirectory) return Trim(browser.cur) + item->name;
    ShowError("Vous n'avez pas s\x82lectionn\x82 un  fichier");
    return "";
}

// ---------------------------------------------------------------- the list under the mouse

bool InListArea(const MouseReading& mouse) { return InWindowList(mouse.x, mouse.y, 190); }

// Row under the pointer, 0 for none.
int RowUnder(const Browser& browser, const MouseReading& mouse) {
    return WindowListRowAt(mouse.x, mouse.y, RowsShown(browser), 184);
}

void FollowWhileDown(Browser& browser) {
    for (MouseReading mouse = ReadMouse(); mouse.left == 1; mouse = ReadMouseWaiting()) {
        int row = RowUnder(browser, mouse);
        if (row != 0) MoveSelection(browser, row);
    }
}

enum class ListAction { none, enter, choose };

// Keeps control while the pointer is over the list; a double click asks
// for the selected item to be entered (a directory) or chosen.
ListAction HandleListMouse(Browser& browser) {
    for (;;) {
        MouseReading mouse = ReadMouseWaiting();
        if (!InListArea(mouse)) return ListAction::none;
        if (mouse.left == 0 && KeyWaiting()) return ListAction::none;  // Escape, read by the pass
        if (mouse.left == 0) continue;
        float pressedAt = TimeOfDay();
        FollowWhileDown(browser);
        if (SecondsSince(pressedAt) > state.doubleClickTime) continue;
        // A press after the pointer has left the list (on the way to a
        // button, say) belongs to what it lands on, not to a double click.
        if (!SecondPressFollows(InListArea)) continue;
        // The second press, still held, selects in the directory entered
        // like any other press.
        const ListedItem* item = SelectedItem(browser);
        return item != nullptr && item->isDirectory ? ListAction::enter : ListAction::choose;
    }
}

// ---------------------------------------------------------------- buttons

// dx left of the window's right edge; dy above windowY, or below the
// window's top for the close box on the title bar.
const WindowButton browserButtons[] = {
    {moveUpCode, 44, 193, 16, 16, "ArrOwU", 3, 0, "Suite"},
    {moveDownCode, 22, 193, 16, 16, "ArrOwD", 3, 0, "Suite"},
    {closeCode, 18, 17, 14, 12, "", 2, 0, "Annuler et fermer cette fenetre"},
    {chooseCode, 120, 193, 30, 16, "Ok", 3, 0, "Valider"},
    {enterCode, 88, 193, 18, 16, "", 3, 13, "Ouvrir le groupe selectionne"},
    {goUpCode, 66, 193, 18, 16, "Monter d'un r\x82pertoire", 3, 1, "Monter d'un groupe"},
};

// The code of the button clicked, or 0.
int PollButtons() {
    for (const WindowButton& button : browserButtons) {
        int x = state.windowX + state.windowWidth - button.dx;
        int y = button.code == closeCode ? WindowTop() + button.dy : state.windowY - button.dy;
        PollWindowButton(button, x, y);
        if (state.clickedCode == button.code) return button.code;
    }
    return 0;
}

// ---------------------------------------------------------------- the dialog

struct PassResult {
    bool done = false;
    std::string path;
};

PassResult Act(Browser& browser, int code) {
    PassResult result;
    switch (code) {
        case moveUpCode:
            MoveUp(browser);
            break;
        case moveDownCode:
            MoveDown(browser);
            break;
        case enterCode:
            EnterSelected(browser);
            break;
        case goUpCode:
            GoUp(browser);
            break;
        case closeCode:
            result.done = true;
            break;
        case chooseCode:
            result.path = ChosenPath(browser);
            result.done = !result.path.empty();
            break;
        default:
            break;
    }
    return result;
}

PassResult RunPass(Browser& browser, const std::string& title) {
    RefreshClock();
    DialogWindow(-1, -1, browserWidth, browserHeight, title, 1, -1, browserLevel);
    if (browser.contentsStale) RedrawDialog(browserLevel);  // a new directory is listed
    browser.contentsStale = false;
    if (state.screenDrawn == 0) DrawContents(browser);
    // Escape closes the browser as its close box does.
    if (ReadKey() == "\x1b") return Act(browser, closeCode);

    if (state.screenDrawn == 1 && InListArea(ReadMouse())) {
        switch (HandleListMouse(browser)) {
            case ListAction::enter:
                return Act(browser, enterCode);
            case ListAction::choose:
                return Act(browser, chooseCode);
            case ListAction::none:
                return {};
        }
    }
    return Act(browser, PollButtons());
}

}  // namespace

std::string BrowseFile(const std::string& title, const std::string& wanted) {
    WindowGeometry outer = SaveWindowGeometry();
    Browser browser;
    browser.wanted = wanted;
    if (!OpenDirectory(browser, driveRoot)) ReportUnreadable();

    state.clickedCode = 0;
    state.screenDrawn = 0;
    PassResult result;
    while (!result.done) {
        result = RunPass(browser, title);
        state.clickedCode = 0;
        state.screenDrawn = 1;
    }
    CloseDialog(browserLevel);
    RestoreWindowGeometry(outer);
    ChangeDirectory(state.homeDir);
    return result.path;
}
