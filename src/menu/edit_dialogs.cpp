#include "menu/edit_dialogs.h"

#include "core/limits.h"
#include "display/platform.h"
#include "display/text.h"
#include "menu/dialog_steps.h"
#include "menu/file_snapshot.h"
#include "menu/history_upkeep.h"
#include "menu/menu_files.h"
#include "menu/pending_change.h"
#include "widgets/message_box.h"
#include "widgets/window.h"

namespace {

const std::string groupNameLabel = "Nouveau nom du groupe:";
const std::string groupCommentLabel = "Remarques:";

// The edit dialogs keep the screen behind them and put it back on closing:
// they are opened over the main screen and over the manager alike.
void OpenEditWindow(int height, const std::string& title) {
    MouseHide();
    int bodyColour = state.panelColour;
    OpenWindow(-1, -1, 300, height, 1, title, bodyColour, -1);
}

void DrawProgramEditor() {
    OpenEditWindow(200, "Editer un programme:");
    DrawProgramFields(DrawRomText);
}

void DrawGroupEditor() {
    OpenEditWindow(135, "Editer un groupe");
    DrawGroupFields(DrawRomText, groupNameLabel, groupCommentLabel);
}

// The current level read again after a failed change, so that memory
// follows the files put back; the cause is kept for the message.
void ReloadKeepingCause() {
    std::string cause = state.fileError;
    LoadLevel();
    state.fileError = cause;
}

// Header 1 of the group's own file takes the new name, then the level's file
// the name and the comment. When the second write fails the first is undone.
bool RenameGroup(int groupIndex, const std::string& dir, const std::string& name,
                 const std::string& comment) {
    PendingChange change;
    change.files = {TakeSnapshot(state.homeDir + "\\" + dir + "dirinfo.cfg"),
                    TakeSnapshot(LevelFile())};
    if (!BeginChange(change)) return false;
    LevelContents group;
    bool renamed = ReadLevel(dir, group).empty();
    group.header1 = name;
    group.header2 = dir;
    renamed = renamed && WriteLevel(dir, group).empty();
    bool found = groupIndex <= state.groupCount && state.groups[groupIndex].dir == dir;
    if (renamed && !found) state.fileError = "groupe introuvable: " + dir;
    if (renamed && found) {
        LevelContents level = HeldLevel();
        level.groups[groupIndex].name = name;
        level.groups[groupIndex].comment = comment;
        if (SaveLevelAs(level) && FinishChange()) {
            state.groups[groupIndex].name = name;
            state.groups[groupIndex].comment = comment;
            RenameGroupInHistory(state.historyPath, state.historyName, state.historyCount, dir,
                                 name);
            return true;
        }
    }
    UndoChange(change);
    ReloadKeepingCause();
    return false;
}

// The favourites are read afresh with the main menu they belong to, and
// memory takes them once the file holds the new one.
bool AppendFavourite(const ProgramEntry& entry) {
    LevelContents mainMenu;
    if (!ReadLevel("", mainMenu).empty()) return false;
    mainMenu.favourites.push_back(entry);
    if (!WriteLevel("", mainMenu).empty()) return false;
    state.favouriteCount = int(mainMenu.favourites.size()) - 1;
    state.favourites = std::move(mainMenu.favourites);
    if (state.groupPath.empty()) LoadLevel();
    return true;
}

bool IsFavourite(const ProgramEntry& entry) {
    for (int k = 1; k <= state.favouriteCount; ++k) {
        const ProgramEntry& favourite = state.favourites[k];
        if (favourite.name == entry.name && favourite.location == entry.location) return true;
    }
    return false;
}

int RefuseFavourite(const std::string& text) {
    int result = ShowError(text);
    state.itemAction = 0;
    return result;
}

}  // namespace

int EditProgramDialog(int programIndex) {
    const ProgramEntry entry = state.programs[programIndex];
    DrawProgramEditor();
    std::string name = AskProgramName(197, programIndex, entry.name, true);
    if (name.empty()) {
        CloseWindow(168, 135);
        return 0;
    }
    std::string location, startDir;
    AskLocationAndStartDir(DrawRomText, entry.location, location, startDir);
    state.programs[programIndex] = ProgramEntry{name, location, startDir};
    if (!SaveLevel()) ShowFileError("Modification impossible");
    LoadLevel();
    CloseWindow(168, 135);
    return 0;
}

int EditGroupDialog(int groupIndex) {
    const GroupEntry group = state.groups[groupIndex];
    if (!IsGroupDirOfLevel(group.dir)) {
        state.itemAction = 0;
        return ShowError(RefusedDirText(group));
    }
    DrawGroupEditor();
    std::string name = AskGroupName(231, groupIndex, group.name, true);
    if (name.empty()) {
        CloseWindow(168, 168);
        return 0;
    }
    DrawLabel(DrawRomText, 207, groupNameLabel, 0);
    DrawLabel(DrawRomText, 257, groupCommentLabel, 4);
    std::string comment = AskLongText(281, 1, group.comment);
    if (!RenameGroup(groupIndex, group.dir, name, comment))
        ShowFileError("Modification impossible");
    CloseWindow(168, 168);
    return 0;
}

int AddToFavourites(int position) {
    if (position <= state.groupCount) return RefuseFavourite("Impossible d'ajouter un groupe");
    if (state.favouriteCount >= mostFavourites) {
        return RefuseFavourite("Impossible, les favoris sont complets");
    }
    const ProgramEntry entry = state.programs[position - state.groupCount];
    if (IsFavourite(entry)) {
        std::string message = "Il y est d\x82j\x85";
        state.messageResult = MessageBox("Vyr Orvane", 1, message, "ok", 1, 0);
        return state.messageResult;
    }
    if (AppendFavourite(entry)) return 0;
    return ShowFileError("Ajout aux favoris impossible");
}
