#include "menu/new_item_dialogs.h"

#include "core/limits.h"
#include "display/platform.h"
#include "display/text.h"
#include "menu/dialog_steps.h"
#include "menu/file_snapshot.h"
#include "menu/group_directories.h"
#include "menu/menu_files.h"
#include "menu/pending_change.h"
#include "widgets/message_box.h"
#include "widgets/pointer.h"
#include "widgets/window.h"

namespace {

const std::string groupNameLabel = "Nom du nouveau groupe:";
const std::string groupCommentLabel = "Commentaires:";

bool LevelIsFull() {
    if (state.groupCount + state.programCount < mostLevelEntries) return false;
    ShowError("Vous avez atteint le maximum!");
    return true;
}

// The dialogs do not save the screen behind them: the redraw of the main
// screen that ends them covers the window.
void OpenDialogWindow(int height, const std::string& title) {
    int bodyColour = state.panelColour;
    OpenWindow(-1, -1, 300, height, 1, title, bodyColour, 0);
}

void DrawGroupDialog() {
    OpenDialogWindow(135, "Nouveau groupe");
    DrawGroupFields(DrawLargeText, groupNameLabel, groupCommentLabel);
}

void DrawProgramDialog() {
    OpenDialogWindow(200, "Nouveau programme:");
    DrawProgramFields(DrawLargeText);
}

// Every file the new group touches, and its folder when it is made anew.
PendingChange NewGroupChange(const std::string& dir) {
    std::string folder = GroupFolderPath(dir);
    PendingChange change;
    change.files = {TakeSnapshot(LevelFilePath("Libre.mnu")), TakeSnapshot(LevelFile()),
                    TakeSnapshot(folder + "\\dirinfo.cfg"), TakeSnapshot(folder + "\\Libre.mnu")};
    if (!DirectoryExists(folder)) change.madeDirs.push_back(folder);
    return change;
}

// Libre.mnu gives up the path, the folder gets its two files, the level's
// file the group; a step that fails undoes them all.
bool MakeNewGroupsDirectory() {
    std::string dir;
    int listedAt = 0;
    if (!PickNewGroupDir(dir, listedAt)) return false;
    PendingChange change = NewGroupChange(dir);
    if (!BeginChange(change)) return false;
    GroupEntry& group = state.groups[state.groupCount];
    bool made = (listedAt == 0 || TakeFreeDirAt(listedAt)) && MakeGroupDirectory(dir, group.name);
    group.dir = dir;
    if (made && SaveLevel() && FinishChange()) return true;
    group.dir.clear();
    UndoChange(change);
    return false;
}

}  // namespace

bool CreateGroupDirectory() {
    SetPointerShape(2);
    ChangeDirectory(state.homeDir);
    bool created = MakeNewGroupsDirectory();
    SetPointerShape(1);
    if (created) return true;
    ShowFileError("Groupe non cr\x82\x82");
    // The group appended last goes again; memory then follows the disk.
    state.groups.pop_back();
    --state.groupCount;
    LoadLevel();
    return false;
}

Resume NewGroupDialog() {
    if (LevelIsFull()) return Resume::goOn;
    state.menuCommand = 0;
    state.screenDrawn = 0;
    DrawGroupDialog();
    std::string name = AskGroupName(231, 0, "", false);
    if (!name.empty()) {
        DrawLabel(DrawLargeText, 207, groupNameLabel, 0);
        DrawLabel(DrawLargeText, 257, groupCommentLabel, 4);
        std::string comment = AskLongText(281, 1, "");
        state.groups.push_back(GroupEntry{name, comment, ""});
        ++state.groupCount;
        CreateGroupDirectory();
    }
    return RedrawMainScreen();
}

Resume NewProgramDialog() {
    if (LevelIsFull()) return Resume::goOn;
    state.menuCommand = 0;
    state.screenDrawn = 0;
    DrawProgramDialog();
    std::string name = AskProgramName(197, 0, "", false);
    if (name.empty()) return RedrawMainScreen();
    std::string location, startDir;
    AskLocationAndStartDir(DrawLargeText, "", location, startDir);
    state.programs.push_back(ProgramEntry{name, location, startDir});
    ++state.programCount;
    if (!SaveLevel()) {
        ShowFileError("Programme non ajout\x82");
        state.programs.pop_back();
        --state.programCount;
        LoadLevel();
    }
    return RedrawMainScreen();
}
