/*
 * Turns one key press on the main screen into a moved highlight, an opened panel menu, a stored
 * command or a find. TakeMainScreenKey reads the key and sorts it; extended keys go on to
 * ExtendedKey and from there to MoveHighlight. The highlight lives in state.keyboardItem and
 * state.keyboardPanel, where 0 means none, and LightItem and LightPanel keep the drawing in step
 * with both.
 */
#include "desktop/keyboard_navigation.h"

#include <string>

#include "core/panel_codes.h"
#include "core/shared_state.h"
#include "desktop/find_mode.h"
#include "desktop/item_layout.h"
#include "desktop/panel_menus.h"
#include "display/platform.h"
#include "widgets/frame.h"

namespace {

// This and the next code must equal those the main loop gives its up and main menu buttons.
constexpr int upCode = 4;
constexpr int mainMenuCode = -8;
constexpr char f1ScanCode = 59;

// Code, caption and position repeat the main loop's button table, because DrawPanel paints over
// those same buttons; change both together.
struct PanelPlace {
    int code;
    const char* caption;
    int x, y;
    int altScanCode;  // Alt + the caption's first letter
};

// From top to bottom, the order Tab walks them in.
constexpr PanelPlace panelPlaces[] = {
    {newItemPanel, "Nouveau item...  >>", 6, 51, 49},
    {othersPanel, "Autres...           >>", 5, 76, 30},
    {configurationPanel, "Configuration     >>", 4, 101, 46},
    {recentPanel,
     "Progs r\x82"
     "cents    >>",
     4, 126, 19},
    {favouritePanel, "Progs favoris     >>", 5, 151, 33},
};
constexpr int panelCount = 5;

// The item's own looks: lit as under the pointer, or as usual.
void DrawItem(int n, bool lit) {
    ItemLook look = LookOfItem(n);
    MouseHide();
    if (lit) {
        DrawFrame(ItemX(n), ItemY(n), 257, 18, -82, 0, look.caption, look.activeColour,
                  look.picture);
    } else {
        DrawFrame(ItemX(n), ItemY(n), 257, 18, -6, 9, look.caption, look.normalColour,
                  look.picture);
    }
    MouseShow();
}

void DrawPanel(int index, bool lit) {
    const PanelPlace& panel = panelPlaces[index];
    MouseHide();
    DrawFrame(panel.x, panel.y, 93, 16, lit ? -11 : -12, lit ? 0 : state.panelColour,
              std::string(panel.caption), lit ? 1 : 0, 0);
    MouseShow();
}

// The -1 for no panel matters to NextPanel, which adds 1 and so starts at the first button.
int PanelIndex(int code) {
    for (int i = 0; i < panelCount; ++i) {
        if (panelPlaces[i].code == code) return i;
    }
    return -1;
}

void LightPanel(int code) {
    int before = PanelIndex(state.keyboardPanel);
    if (before >= 0) DrawPanel(before, false);
    state.keyboardPanel = code;
    int now = PanelIndex(code);
    if (now >= 0) DrawPanel(now, true);
}

// The panel light goes out first, so item and panel are not lit together. An empty level must
// return before the clamp, whose upper bound may not be below 1. The old item is drawn before the
// new one because they can be the same: Down on the last item clamps back to it, and it must end
// up lit.
void LightItem(int n) {
    LightPanel(0);
    int count = ShownItemCount();
    if (count == 0) return;
    n = std::clamp(n, 1, count);
    if (state.keyboardItem >= 1 && state.keyboardItem <= count) DrawItem(state.keyboardItem, false);
    state.keyboardItem = n;
    DrawItem(n, true);
}

// Down and Up walk the list in its order; Right and Left go to the other
// column at the same height, when there is an item there.
void MoveHighlight(char scanCode) {
    int n = state.keyboardItem;
    int count = ShownItemCount();
    switch (scanCode) {
        case 80:  // Down
            LightItem(n + 1);
            break;
        case 72:  // Up
            LightItem(n == 0 ? 1 : n - 1);
            break;
        case 77:  // Right
            // With 22 to a column and 30 items, 5 goes to 27, but 10 stays, as there is no item
            // 32.
            LightItem(n == 0 ? 1 : n + entriesPerColumn <= count ? n + entriesPerColumn : n);
            break;
        case 75:  // Left
            LightItem(n > entriesPerColumn ? n - entriesPerColumn : std::max(n, 1));
            break;
        case 71:  // Home
            LightItem(1);
            break;
        case 79:  // End
            LightItem(count);
            break;
        default:
            break;
    }
}

// After the last button the highlight returns to the items. keyboardItem is kept during the walk
// and merely drawn unlit, so the same item lights up again.
void NextPanel() {
    int index = PanelIndex(state.keyboardPanel);
    if (index + 1 >= panelCount) {
        LightPanel(0);
        if (state.keyboardItem > 0) DrawItem(state.keyboardItem, true);
        return;
    }
    if (state.keyboardItem > 0) DrawItem(state.keyboardItem, false);
    LightPanel(panelPlaces[index + 1].code);
}

// While its menu is open the button is lit, as under the pointer.
void OpenMenuOf(int code) {
    // Alt+letter can open a menu other than the one Tab reached, so the earlier light, or none, is
    // put back afterwards.
    int lit = state.keyboardPanel;
    LightPanel(code);
    OpenPanelMenuByKey(code);
    LightPanel(lit);
}

void Enter() {
    if (state.keyboardPanel != 0) {
        OpenMenuOf(state.keyboardPanel);
        return;
    }
    // Item n's button carries code n + 8, so Enter on item 3 stores 11, as a click would. Without
    // a highlight n is 0 and nothing is stored.
    int n = state.keyboardItem;
    if (n >= 1 && n <= ShownItemCount()) state.clickedCode = n + 8;
}

void ExtendedKey(char scanCode) {
    if (scanCode == f1ScanCode) {
        state.menuCommand = 2.5f;  // Aide, carried out by the dispatch
        return;
    }
    for (const PanelPlace& panel : panelPlaces) {
        if (panel.altScanCode == scanCode) {
            OpenMenuOf(panel.code);
            return;
        }
    }
    MoveHighlight(scanCode);
}

}  // namespace

Resume TakeMainScreenKey() {
    std::string key = ReadKey();
    // An extended key arrives as a zero character followed by its scan code.
    if (key.size() == 2 && key[0] == '\0') {
        ExtendedKey(key[1]);
    } else if (key == "\r") {
        Enter();
    } else if (key == "\b") {
        state.clickedCode = upCode;
    } else if (key == "\x1b") {
        state.clickedCode = mainMenuCode;
    } else if (key == "\t") {
        NextPanel();
    } else if (StartsFind(key)) {
        // Matches are shown in the item area, so the highlight is dropped before the find begins.
        ForgetKeyboardHighlight();
        return RunFind(key);
    }
    return Resume::goOn;
}

void ForgetKeyboardHighlight() {
    LightPanel(0);
    state.keyboardItem = 0;
}
