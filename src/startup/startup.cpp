#include "startup/startup.h"

#include <array>

#include "core/shared_state.h"
#include "desktop/main_loop.h"
#include "desktop/main_screen.h"
#include "desktop/panel_menus.h"
#include "display/machine.h"
#include "display/picture.h"
#include "display/platform.h"
#include "display/text.h"
#include "menu/item_actions.h"
#include "menu/menu_files.h"
#include "menu/pending_change.h"
#include "startup/exit.h"

namespace {

// The fifteen icons, in slot order from slot 1.
constexpr std::array<const char*, iconSlots> iconFiles = {
    "up.pkb",   "del.pkb",  "edit.pkb",     "his.pkb",     "gp2.pkb",
    "pr2.pkb",  "info.pkb", "question.pkb", "excla.pkb",   "error.pkb",
    "root.pkb", "home.pkb", "open.pkb",     "favoris.pkb", "rep.pkb",
};

void ShowTitle() {
    ClearScreen();
    SetTextMode();
    SetTextColour(9);
    SetTextPosition(1, 1);
    WriteTextLine("VYR Orvane v1.05c");
    SetTextColour(26);
    SetTextPosition(3, 1);
    WriteTextLine("Chargement en cours...");
}

// In text mode a driver keeps y below 200, so a y read back as the 240 just
// set means that no driver answered.
void CheckMouse() {
    MouseReset();
    MouseSetPosition(320, 240);
    MouseStatus(state.leftButton, state.rightButton, state.mouseX, state.mouseY);
    if (state.mouseY == 240) {
        WriteTextLine("No mouse!");
        EndProgram(3);
    }
}

void CreateSharedLists() {
    state.windowSave.clear();
    state.tooltipSave.clear();
    for (ScreenSaveBuffer& buffer : state.dialogBackground) buffer.clear();
    for (ScreenSaveBuffer& buffer : state.dialogStrip) buffer.clear();
    state.freeDirs.assign(state.freeCount + 1, {});
    state.historyPath.assign(state.historyCount + 1, {});
    state.historyName.assign(state.historyCount + 1, {});
    state.groups.assign(state.groupCount + 1, {});
    state.programs.assign(state.programCount + 1, {});
    state.favourites.assign(state.favouriteCount + 1, {});
}

// Every start-up file must load whole: a missing or damaged one stops the
// start-up with the loading report, naming the file and what is wrong.
void Require(bool loaded) {
    if (!loaded) ExitProgram(1, state.fileError);
}

// A loader of the display that gives its cause back.
void Require(bool loaded, const std::string& cause) {
    if (!loaded) ExitProgram(1, cause);
}

void EnterHome() {
    if (!ChangeDirectory(state.homeDir)) {
        ExitProgram(1, "r\x82pertoire introuvable: " + state.homeDir);
    }
}

// What a crash may have left in the home: new files of writes cut short, and
// the record of a change of several files, which is undone. A record that
// cannot be undone now stays for a later start; the menu still opens, and
// every change is refused until it is undone.
void RecoverHome() {
    ConfineChanges(state.homeDir);
    RemoveUnfinishedWrites(state.homeDir);
    if (!FileExists(PendingChangePath())) return;
    if (ReplayPendingChange()) Require(LoadLevel());
}

void EndInOrder() { ExitProgram(0); }

// The toolkit and the menu reach the layers above them only through these.
void InstallHooks() {
    state.openPanelMenu = OpenPanelMenu;
    state.runItemAction = RunItemAction;
    state.drawMainScreen = DrawMainScreen;
}

}  // namespace

void RunStartUp() {
    ShowTitle();
    CheckMouse();
    CreateSharedLists();
    state.homeDir = "C:\\orvane";

    state.groupPath.clear();
    state.loadingFile = "Init.cfg";
    Require(LoadLevel());
    state.doubleClickTime = 0.18;
    EnterHome();
    RecoverHome();

    state.loadingFile = "Libre.mnu";
    Require(ReadFreeDirs());
    state.loadingFile = "Font.dat";
    std::string cause;
    Require(LoadSmallFont(state.homeDir + "\\Font.dat", cause), cause);
    state.loadingFile = "Mainfont.pkf";
    Require(LoadLargeFont("Mainfont.pkf", cause), cause);

    state.menuLabels.fill({});
    ApplyColourScheme();
    for (size_t i = 0; i < iconFiles.size(); ++i) {
        state.loadingFile = iconFiles[i];
        Require(LoadPicture(iconFiles[i], static_cast<int>(i) + 1, cause), cause);
    }
    EnterHome();

    state.loadingFile = "Recent.cfg";
    Require(LoadRecents());

    // From here on a closed window ends the program in order; a close that
    // came during the start-up takes effect at the main loop's first poll.
    Pc().onClose = EndInOrder;
    InstallHooks();
    RunMainLoop();
    ExitProgram(0);
}

int EndOutOfMemory() {
    try {
        ExitProgram(1, "m\x82moire insuffisante");
    } catch (const ProgramEnded& ended) {
        return ended.status;
    }
}
