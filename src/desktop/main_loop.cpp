#include "desktop/main_loop.h"

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/limits.h"
#include "core/panel_codes.h"
#include "core/shared_state.h"
#include "desktop/item_layout.h"
#include "desktop/keyboard_navigation.h"
#include "desktop/launch.h"
#include "desktop/main_screen.h"
#include "desktop/navigation.h"
#include "desktop/panel_menus.h"
#include "desktop/program_presence.h"
#include "display/platform.h"
#include "display/text.h"
#include "menu/group_directories.h"
#include "menu/manager.h"
#include "menu/menu_files.h"
#include "menu/new_item_dialogs.h"
#include "widgets/button.h"
#include "widgets/clock.h"
#include "widgets/message_box.h"
#include "widgets/mouse_reading.h"
#include "widgets/pointer.h"
#include "widgets/tooltip.h"

namespace {

// ---------------------------------------------------------------- buttons

struct PanelButton {
    int code;
    const char* caption;
    int x, y;
};

// In the order the loop polls them; on screen they stand by their y.
constexpr PanelButton panelButtons[] = {
    {configurationPanel, "Configuration     >>", 4, 101},
    {newItemPanel, "Nouveau item...  >>", 6, 51},
    {othersPanel, "Autres...           >>", 5, 76},
    {recentPanel,
     "Progs r\x82"
     "cents    >>",
     4, 126},
    {favouritePanel, "Progs favoris     >>", 5, 151},
};

void PollPanelButtons() {
    // Made once: the loop polls them on every pass, and their looks never
    // shorten a caption, so nothing is written back.
    static std::string captions[std::size(panelButtons)];
    for (size_t k = 0; k < std::size(panelButtons); ++k) {
        const PanelButton& panel = panelButtons[k];
        if (captions[k].empty()) captions[k] = panel.caption;
        Button(panel.x, panel.y, 93, 16, panel.code, captions[k],
               {.fillColour = state.panelColour, .kind = 6, .opensMenu = -1});
    }
}

struct SmallButtonLook {
    int x, y;
    const char* caption;
    int activeColour, pauseAfterClick, picture, opensMenu;
};

// Polls one of the eight picture buttons; true when it was clicked.
bool SmallButton(int code, const SmallButtonLook& look, std::string_view tooltip) {
    state.buttonYieldsToKeys = true;
    Button(look.x, look.y, 20, 18, code, std::string(look.caption),
           {.fillColour = state.panelColour,
            .kind = 3,
            .activeColour = look.activeColour,
            .pauseAfterClick = look.pauseAfterClick != 0,
            .picture = look.picture,
            .opensMenu = look.opensMenu,
            .tooltip = tooltip});
    return state.clickedCode == code;
}

constexpr SmallButtonLook mainMenuLook{9, 209, "", 4, 0, 11, 0};
constexpr SmallButtonLook backLook{31, 209, "ArrOwL", 4, 0, 11, 0};
constexpr SmallButtonLook forwardLook{53, 209, "ArrOwR", 4, 0, 11, 0};
constexpr SmallButtonLook quitLook{54, 186, "", 4, -1, 12, 0};
constexpr SmallButtonLook upLook{75, 209, "", 1, 0, 1, -1};
constexpr SmallButtonLook managerLook{75, 186, "", 1, 0, 4, -1};
constexpr SmallButtonLook newGroupLook{9, 186, "", 1, 0, 5, -1};
constexpr SmallButtonLook newProgramLook{31, 186, "", 1, 0, 6, -1};

// On the first pass the item list draws its items itself: the main screen
// knows when an item's slot is still clear.
bool ListFirstPass() { return state.screenDrawn != 1; }

// Groups come first: group k is item k.
void GroupButton(int n, int k) {
    const GroupEntry& group = state.groups[k];
    bool firstPass = ListFirstPass();
    if (firstPass) DrawFirstItemLook(n, LookOfItem(n));
    state.buttonYieldsToKeys = true;
    Button(ItemX(n), ItemY(n), 257, 18, n + 8, std::string(group.name),
           {.fillColour = 9,
            .kind = 10,
            .normalColour = 15,
            .activeColour = 11,
            .picture = groupPicture,
            .tooltip = group.comment,
            .firstLookDrawn = firstPass});
}

// A program that cannot be found keeps its place, in its own colours.
void ProgramButton(int n) {
    ItemLook look = LookOfItem(n);
    bool firstPass = ListFirstPass();
    if (firstPass) DrawFirstItemLook(n, look);
    state.buttonYieldsToKeys = true;
    Button(ItemX(n), ItemY(n), 257, 18, n + 8, look.caption,
           {.fillColour = 9,
            .kind = 10,
            .normalColour = look.normalColour,
            .activeColour = look.activeColour,
            .picture = look.picture,
            .tooltip = look.tooltip,
            .firstLookDrawn = firstPass});
}

// ---------------------------------------------------------------- levels

// Where the menu stands, kept while a new level is tried so that a level
// that cannot be read leaves everything as it was.
struct Place {
    std::string groupPath, groupNamePath;
    int groupDepth, historyPos;
    std::vector<std::string> freeDirs;
    int freeCount;
};

Place CurrentPlace() {
    return {state.groupPath,  state.groupNamePath, state.groupDepth,
            state.historyPos, state.freeDirs,      state.freeCount};
}

void ReturnTo(const Place& place) {
    state.groupPath = place.groupPath;
    state.groupNamePath = place.groupNamePath;
    state.groupDepth = place.groupDepth;
    state.historyPos = place.historyPos;
    state.freeDirs = place.freeDirs;
    state.freeCount = place.freeCount;
}

// The level the name path leads to, for a message: its last group's name.
std::string LevelLabel(const std::string& namePath) {
    std::string names = Trim(namePath);
    if (names.empty()) return "le menu principal";
    if (names.back() == '\\') names.pop_back();
    size_t cut = names.rfind('\\');
    return "le groupe " + (cut == std::string::npos ? names : names.substr(cut + 1));
}

// The box gives the cause too (a file too large, not a regular file...), so
// that the user knows what to mend. By default the cause is that of the
// level's read that just failed.
void SayLevelRefused(const std::string& label, const std::string& cause = state.fileError) {
    int drawn = state.screenDrawn;
    std::string message = "Impossible d'ouvrir " + label;
    if (!cause.empty()) message += ": " + cause;
    MessageBox("Erreur", 4, message, "ok", 3, 0);
    state.screenDrawn = drawn;
}

void SetLevel(const std::string& path, const std::string& namePath) {
    state.groupPath = path;
    state.groupNamePath = path.empty() ? "" : namePath;
    state.groupDepth = CountBackslashes(state.groupPath);
}

Resume Redraw() {
    state.screenDrawn = 0;
    DrawMainScreen();
    return Resume::itemList;
}

// Moves to another level; one that cannot be read is refused with a
// message and the menu stays where it was.
bool EnterLevel(const std::string& path, const std::string& namePath, const std::string& label) {
    Place before = CurrentPlace();
    SetLevel(path, namePath);
    if (LoadLevel()) return true;
    ReturnTo(before);
    SayLevelRefused(label);
    return false;
}

Resume ReloadAndRedraw() {
    if (!LoadLevel()) SayLevelRefused(LevelLabel(state.groupNamePath));
    return Redraw();
}

std::string HistoryEntry(const std::vector<std::string>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : "";
}

Resume GoToHistoryEntry() {
    const std::string path = HistoryEntry(state.historyPath, state.historyPos);
    const std::string name = HistoryEntry(state.historyName, state.historyPos);
    return EnterLevel(path, name, LevelLabel(name)) ? Redraw() : Resume::goOn;
}

void AddCurrentToHistory() {
    AppendHistory(state.historyPath, state.historyName, state.historyCount, state.historyPos,
                  state.groupPath, state.groupNamePath);
}

Resume OpenGroup(int k) {
    state.clickedCode = 0;
    const GroupEntry group = state.groups[k];
    const std::string label = "le groupe " + group.name;
    if (!IsTrustedGroupDir(group.dir)) {
        SayLevelRefused(label, "r\x82pertoire de groupe refus\x82: " + group.dir);
        return Resume::goOn;
    }
    Place before = CurrentPlace();
    SetLevel(group.dir, Trim(state.groupNamePath) + NamePathStep(group.name));
    // Without its Libre.mnu a group still opens; it only has no free
    // directory to offer, rather than another level's.
    if (!ReadFreeDirs()) {
        state.freeDirs.assign(1, {});
        state.freeCount = 0;
    }
    if (!LoadLevel()) {
        ReturnTo(before);
        SayLevelRefused(label);
        return Resume::goOn;
    }
    AddCurrentToHistory();
    return Redraw();
}

// ---------------------------------------------------------------- the pass

Resume MainMenuButton() {
    if (!SmallButton(-8, mainMenuLook, "Retourner au menu principal")) return Resume::goOn;
    state.clickedCode = 0;
    if (state.groupPath.empty()) return Resume::goOn;
    return EnterLevel("", "", "le menu principal") ? Redraw() : Resume::goOn;
}

Resume BackButton() {
    std::string tooltip = BackTooltip(state.historyName, state.historyPos, state.groupNamePath);
    if (!SmallButton(-9, backLook, tooltip)) return Resume::goOn;
    state.clickedCode = 0;
    Place before = CurrentPlace();
    if (state.historyPos > 0) --state.historyPos;
    if (HistoryEntry(state.historyPath, state.historyPos) == state.groupPath) return Resume::goOn;
    Resume resume = GoToHistoryEntry();
    if (resume == Resume::goOn) state.historyPos = before.historyPos;
    return resume;
}

Resume ForwardButton() {
    std::string tooltip = ForwardTooltip(state.historyName, state.historyCount, state.historyPos,
                                         state.groupNamePath);
    if (!SmallButton(-10, forwardLook, tooltip)) return Resume::goOn;
    int before = state.historyPos;
    if (state.historyCount > state.historyPos) ++state.historyPos;
    if (HistoryEntry(state.historyPath, state.historyPos) == state.groupPath) return Resume::goOn;
    state.clickedCode = 0;
    Resume resume = GoToHistoryEntry();
    if (resume == Resume::goOn) state.historyPos = before;
    return resume;
}

Resume QuitButton() { return SmallButton(-11, quitLook, "Quitter") ? Resume::quit : Resume::goOn; }

Resume UpButton() {
    if (!SmallButton(4, upLook, "Monter d'un groupe")) return Resume::goOn;
    state.clickedCode = 0;
    if (state.groupPath.empty()) return Resume::goOn;
    int depth = state.groupDepth - 1;
    std::string path = depth <= 0 ? "" : CutAfterBackslash(state.groupPath, depth);
    std::string namePath = depth <= 0 ? "" : CutAfterBackslash(state.groupNamePath, depth);
    if (!EnterLevel(path, namePath, LevelLabel(namePath))) return Resume::goOn;
    // The main menu is always entry 0 of the history, so it is not added.
    if (!state.groupPath.empty()) AddCurrentToHistory();
    return Redraw();
}

// The manager and the two new-item buttons; a dialog that redrew the screen
// goes on at the item list, like every other way through here.
Resume DialogButtons() {
    if (SmallButton(5, managerLook, "Gestionnaire")) {
        state.clickedCode = 0;
        return OpenManager();
    }
    if (SmallButton(6, newGroupLook, "Nouveau groupe")) {
        state.clickedCode = 0;
        Resume resume = NewGroupDialog();
        if (resume != Resume::goOn) return resume;
    }
    if (SmallButton(7, newProgramLook, "Nouveau programme")) {
        state.clickedCode = 0;
        return NewProgramDialog();
    }
    return Resume::goOn;
}

// The groups, then the program entries; a level holds at most 44, and a
// file edited by hand to hold more shows its first 44 without drawing one
// over another.
Resume ItemList() {
    if (state.screenDrawn == 0) {
        SetPointerShape(2);
        ForgetKeyboardHighlight();
        RefreshProgramPresence();
    }
    int shown = 0;
    for (int k = 1; k <= state.groupCount && shown < mostLevelEntries; ++k) {
        GroupButton(++shown, k);
        if (state.itemAction > 0) {
            state.itemAction = 0;
            return ReloadAndRedraw();
        }
        if (state.clickedCode == k + 8) {
            Resume resume = OpenGroup(k);
            if (resume != Resume::goOn) return resume;
        }
    }
    if (state.screenDrawn == 0) {
        SetPointerShape(1);
        SetPointerShape(2);
    }
    for (int k = 1; k <= state.programCount && shown < mostLevelEntries; ++k) {
        ProgramButton(++shown);
        if (state.itemAction > 0) {
            state.itemAction = 0;
            return ReloadAndRedraw();
        }
        if (state.clickedCode == state.groupCount + k + 8) {
            state.clickedCode = 0;
            Resume resume = LaunchProgramEntry(k);
            if (resume != Resume::goOn) return resume;
        }
    }
    if (state.screenDrawn == 0) SetPointerShape(1);
    return Resume::goOn;
}

Resume FromItemList() {
    Resume resume = ItemList();
    if (resume != Resume::goOn) return resume;
    resume = Dispatch();
    if (resume != Resume::goOn) return resume;
    state.clickedCode = 0;
    state.screenDrawn = 1;
    return Resume::goOn;
}

bool PointerOnClock(int x, int y) { return x >= 588 && x <= 628 && y >= 461 && y <= 473; }

// The date shows when the pointer rests on the clock for 0.6 s, or at once
// when the left button is pressed there. The time is read only once the
// pointer is there: a reading nobody uses keeps the window host waking.
void WatchClock() {
    ReadMouse();
    int restX = state.mouseX, restY = state.mouseY;
    if (!PointerOnClock(restX, restY)) return;
    float restStart = TimeOfDay();
    auto resting = [&] { return state.mouseX == restX && state.mouseY == restY; };
    while (resting()) {
        if (SecondsSince(restStart) >= 0.6f || state.leftButton != 0) break;
        ReadMouse();
        RefreshClock();
    }
    if (!resting()) return;
    // The clock is no button: the last button hovered must not decide what
    // a right press does to its tooltip.
    state.hoveredCode = 0;
    ShowTooltip(620, 447, DateText(), 588, 628, 461, 473, 1, 1, 11, -1);
}

Resume Pass() {
    if (state.menuCommand != 0) {
        RefreshClock();
        Resume resume = Dispatch();
        if (resume != Resume::goOn) return resume;
        state.screenDrawn = 1;
        return Resume::goOn;
    }
    WatchClock();
    RefreshClock();
    Resume resume = TakeMainScreenKey();
    if (resume != Resume::goOn) return resume;
    PollPanelButtons();
    resume = MainMenuButton();
    if (resume == Resume::goOn) resume = BackButton();
    if (resume == Resume::goOn) resume = ForwardButton();
    if (resume == Resume::goOn) resume = QuitButton();
    if (resume == Resume::goOn) resume = UpButton();
    if (resume == Resume::goOn) resume = DialogButtons();
    if (resume != Resume::goOn) return resume;
    return FromItemList();
}

// Passes until a program or a shell has run, or the user quits; the item
// list is where the redrawing steps continue.
Resume RunPasses() {
    Resume next = Resume::goOn;
    while (next != Resume::screenSetUp && next != Resume::quit) {
        next = next == Resume::itemList ? FromItemList() : Pass();
    }
    return next;
}

void SetUpScreen() {
    if (screenSetUpObserver != nullptr) screenSetUpObserver();
    ChangeDirectory(state.homeDir);
    SetGraphicsMode();
    RefreshClock();
    SetPaletteRegister(13, 48, 50, 52);
    MouseSetPosition(320, 240);
    state.clickedCode = 0;
    DrawLeftPanel();
    state.screenDrawn = 0;
    DrawMainScreen();
    MouseShow();
}

}  // namespace

void RunMainLoop() {
    do {
        SetUpScreen();
    } while (RunPasses() != Resume::quit);
}
