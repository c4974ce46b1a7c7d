#include "desktop/panel_menus.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/limits.h"
#include "core/panel_codes.h"
#include "desktop/about_box.h"
#include "desktop/appearance_list.h"
#include "desktop/application_import.h"
#include "desktop/commands.h"
#include "desktop/help_window.h"
#include "desktop/launch.h"
#include "desktop/run_dialog.h"
#include "menu/manager.h"
#include "menu/new_item_dialogs.h"
#include "widgets/pointer.h"
#include "widgets/popup_menu.h"

namespace {

constexpr int menuX = 99;

// A menu opened by the pointer resting on its button closes when the pointer
// leaves both; one opened from the keyboard stays until a choice, a click
// outside it or Escape.
int menuAttach = -1;

struct CommandMenu {
    int code;
    int y;
    int menuNumber;  // a choice is stored as menuNumber + choice / 10
    std::vector<const char*> labels;
};

const std::vector<const char*> othersLabels = {
    "Gestionaire du menu", "A propos...", "Lancer un programme",
    "Quitter Vyr Orvane",  "Aide",        "Aller sous dos"};

const CommandMenu commandMenus[] = {
    {newItemPanel, 32, 1, {"Groupe", "Programme"}},
    {othersPanel, 57, 2, othersLabels},
    {configurationPanel, 82, 3, {"Apparence", "Options"}},
};

// A choice of 0, -1 or -2 is stored too (2.0, 1.9, 1.8 for the second menu)
// and selects no command.
void OpenCommandMenu(const CommandMenu& menu) {
    SetPointerShape(0);
    int count = 0;
    for (const char* label : menu.labels) state.menuLabels[++count] = label;
    int choice = PopupMenu(menuX, menu.y, count, menuAttach);
    state.menuCommand = static_cast<float>(menu.menuNumber + choice / 10.0);
}

// The first row shown of a list longer than the menu.
struct ListRows {
    int firstEntry;
    int count;
};

// Shows entries firstEntry .. firstEntry + count - 1 of the list; the result
// is the chosen entry's position in the list, or PopupMenu's 0, -1 or -2.
int ChooseFromList(const std::vector<ProgramEntry>& list, ListRows rows, int y) {
    for (int row = 1; row <= rows.count; ++row) {
        state.menuLabels[row] = list[rows.firstEntry + row - 1].name;
    }
    int choice = PopupMenu(menuX, y, rows.count, menuAttach);
    return choice > 0 ? rows.firstEntry + choice - 1 : choice;
}

// The recent list grows at its end: a long one shows its newest 20 entries.
void OpenRecentMenu() {
    SetPointerShape(0);
    if (state.recentCount == 0) {
        state.menuCode = 0;
        return;
    }
    int shown = std::min(state.recentCount, mostPopupRows);
    ListRows rows{state.recentCount - shown + 1, shown};
    state.recentChoice = static_cast<float>(ChooseFromList(state.recents, rows, 107));
}

// Favourites are kept in the user's order: a long list shows its first 20.
void OpenFavouriteMenu() {
    SetPointerShape(0);
    if (state.favouriteCount > 0) {
        ListRows rows{1, std::min(state.favouriteCount, mostPopupRows)};
        state.favouriteChoice = ChooseFromList(state.favourites, rows, 132);
    }
    state.menuCode = 0;
}

Resume AboutCommand() {
    ShowAboutBox();
    return Resume::goOn;
}

Resume HelpCommand() {
    ShowHelpWindow();
    return Resume::goOn;
}

Resume QuitCommand() { return QuitAfterConfirmation(); }

struct Command {
    float value;
    Resume (*run)();
};

// Stored choices are single-precision reals, matched exactly against these.
const Command commands[] = {
    {1.1f, NewGroupDialog},   {1.2f, NewProgramDialog},
    {2.1f, OpenManager},      {2.2f, AboutCommand},
    {2.3f, RunDialog},        {2.4f, QuitCommand},
    {2.5f, HelpCommand},      {2.6f, OpenDosShell},
    {3.1f, ChooseAppearance}, {3.2f, OfferApplicationImport},
};

Resume RunChosenCommand() {
    for (const Command& command : commands) {
        if (state.menuCommand == command.value) {
            state.menuCommand = 0;
            return command.run();
        }
    }
    return Resume::goOn;
}

Resume Launch(const ProgramEntry& entry) {
    state.launchCommand = entry.location;
    state.launchDir = entry.startDir;
    return LaunchProgram();
}

}  // namespace

void OpenPanelMenu() {
    for (const CommandMenu& menu : commandMenus) {
        if (state.menuCode == menu.code) OpenCommandMenu(menu);
    }
    if (state.menuCode == recentPanel) OpenRecentMenu();
    if (state.menuCode == favouritePanel) OpenFavouriteMenu();
    state.screenDrawn = 1;
}

void OpenPanelMenuByKey(int code) {
    menuAttach = 0;
    state.menuCode = code;
    OpenPanelMenu();
    menuAttach = -1;
    // No panel button was drawn in its hover look to be put back.
    state.menuChosen = 0;
    SetPointerShape(1);
}

Resume Dispatch() {
    Resume resume = RunChosenCommand();
    if (resume != Resume::goOn) return resume;
    for (int j = 1; j <= state.recentCount; ++j) {
        if (state.recentChoice == static_cast<float>(j)) {
            state.recentChoice = 0;
            return Launch(state.recents[j]);
        }
    }
    state.menuCommand = 0;
    for (int j = 1; j <= state.favouriteCount; ++j) {
        if (state.favouriteChoice == j) {
            state.favouriteChoice = 0;
            return Launch(state.favourites[j]);
        }
    }
    // A choice that selects nothing (the menu left, a click beside it) is
    // dropped: a favouriteChoice left standing would cut short the hover of
    // every button.
    state.recentChoice = 0;
    state.favouriteChoice = 0;
    state.menuCommand = 0;
    return Resume::goOn;
}
