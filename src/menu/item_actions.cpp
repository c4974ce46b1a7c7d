#include "menu/item_actions.h"

#include <vector>

#include "core/shared_state.h"
#include "display/platform.h"
#include "display/text.h"
#include "menu/dialog_steps.h"
#include "menu/edit_dialogs.h"
#include "menu/file_snapshot.h"
#include "menu/group_directories.h"
#include "menu/history_upkeep.h"
#include "menu/menu_files.h"
#include "menu/pending_change.h"
#include "widgets/message_box.h"

namespace {

bool Refuse(const std::string& cause) {
    state.fileError = cause;
    return false;
}

std::string NamedGroup(const GroupEntry& group) { return "le groupe \"" + group.name + "\""; }

// A group's directory as found before it is removed: the system's own two
// files in it, kept so that a step that fails later can put them back.
struct GroupFolder {
    std::string path;  // DOS path, without the final backslash
    bool exists = false;
    std::vector<FileSnapshot> files;
};

bool IsOwnGroupFile(const DirectoryEntry& entry) {
    std::string name = UpperCase(entry.name);
    return !entry.isDirectory && (name == "LIBRE.MNU" || name == "DIRINFO.CFG");
}

// Anything else in the directory (a sub-group's folder, a user's file) is
// not the system's to delete: the group stays.
bool ReadGroupFolder(const GroupEntry& group, GroupFolder& folder) {
    folder.path = state.homeDir + "\\" + group.dir.substr(0, group.dir.size() - 1);
    if (LeadsThroughLink(folder.path))
        return Refuse(NamedGroup(group) + ": lien symbolique refus\x82 (" + group.dir + ")");
    folder.exists = DirectoryExists(folder.path);
    if (!folder.exists) return true;
    std::vector<DirectoryEntry> entries;
    if (!ListDirectory(folder.path, entries))
        return Refuse(NamedGroup(group) + ": r\x82pertoire illisible");
    for (const DirectoryEntry& entry : entries) {
        if (!IsOwnGroupFile(entry)) {
            return Refuse(NamedGroup(group) + " contient d'autres fichiers (" + group.dir + ")");
        }
        folder.files.push_back(TakeSnapshot(folder.path + "\\" + entry.name));
        if (!folder.files.back().readable) return Refuse(NamedGroup(group) + ": fichier illisible");
    }
    return true;
}

bool RemoveGroupFolder(const GroupEntry& group, const GroupFolder& folder) {
    if (!folder.exists) return true;
    bool removed = true;
    for (const FileSnapshot& file : folder.files) removed = removed && DeleteFile(file.path);
    removed = removed && RemoveDirectory(folder.path);
    if (removed) return true;
    return Refuse(NamedGroup(group) + ": r\x82pertoire impossible \x85 supprimer (" + group.dir +
                  ")");
}

// The level's file written from the lists in memory without the entry; the
// lists themselves are left as they were.
bool WriteLevelWithout(int kind, int index, int groupCount, int programCount) {
    LevelContents level = HeldLevel();
    level.groups.assign(state.groups.begin(), state.groups.begin() + groupCount + 1);
    level.programs.assign(state.programs.begin(), state.programs.begin() + programCount + 1);
    if (kind == 1) {
        level.groups.erase(level.groups.begin() + index);
    } else {
        level.programs.erase(level.programs.begin() + index);
    }
    return SaveLevelAs(level);
}

bool EntryExists(int kind, int index, int groupCount, int programCount) {
    if (groupCount < 0 || programCount < 0 || size_t(groupCount) >= state.groups.size() ||
        size_t(programCount) >= state.programs.size()) {
        return false;
    }
    int count = kind == 1 ? groupCount : kind == 2 ? programCount : 0;
    return index >= 1 && index <= count;
}

// Libre.mnu takes the freed path, the level's file loses the entry, and the
// directory goes last, since removing it needs no room on the disk; a step
// that fails undoes them all.
bool DeleteGroup(int index, int groupCount, int programCount) {
    const GroupEntry group = state.groups[index];
    if (!IsGroupDirOfLevel(group.dir)) return Refuse(RefusedDirText(group));
    GroupFolder folder;
    if (!ReadGroupFolder(group, folder)) return false;
    PendingChange change;
    change.files = {TakeSnapshot(LevelFilePath("Libre.mnu")), TakeSnapshot(LevelFile())};
    change.files.insert(change.files.end(), folder.files.begin(), folder.files.end());
    if (!BeginChange(change)) return false;
    if (AppendFreeDir(group.dir) && WriteLevelWithout(1, index, groupCount, programCount) &&
        RemoveGroupFolder(group, folder) && FinishChange()) {
        ForgetGroupInHistory(state.historyPath, state.historyName, state.historyCount,
                             state.historyPos, group.dir);
        return true;
    }
    UndoChange(change);
    std::string cause = state.fileError;
    ReadFreeDirs();  // the list in memory follows the file put back
    return Refuse(cause);
}

bool GroupMayGo(const GroupEntry& group) {
    std::string refusal = GroupDeletionRefusal(group);
    if (refusal.empty()) return true;
    ShowError(refusal);
    return false;
}

std::string DeleteQuestion(int position) {
    if (position <= state.groupCount) {
        return "Supprimer le groupe \"" + state.groups[position].name + "\"";
    }
    return "Supprimer le programme \"" + state.programs[position - state.groupCount].name + "\"";
}

int DeleteWithConfirmation(int position) {
    bool isGroup = position <= state.groupCount;
    if (isGroup && !IsGroupDirOfLevel(state.groups[position].dir)) {
        state.itemAction = 0;
        return ShowError(RefusedDirText(state.groups[position]));
    }
    std::string question = DeleteQuestion(position);
    if (MessageBox("Confirmation", 1, question, "ouinon", 2, 0) == answerNon) {
        state.itemAction = 0;
        return answerNon;
    }
    if (isGroup && !GroupMayGo(state.groups[position])) {
        state.itemAction = 0;
        return 0;
    }
    int kind = isGroup ? 1 : 2;
    int index = isGroup ? position : position - state.groupCount;
    if (!DeleteEntry(state.groupPath, kind, index, state.groupCount, state.programCount)) {
        state.itemAction = 0;
        return ShowFileError("Suppression impossible");
    }
    // Memory follows the disk at once, whoever redraws next.
    LoadLevel();
    return 0;
}

}  // namespace

int RunItemAction(int position) {
    int action = state.itemAction;
    if (action < 1 || action > 3) return action;
    if (position < 1 || position > state.groupCount + state.programCount) {
        state.itemAction = 0;
        return 0;
    }
    if (action == 2) return DeleteWithConfirmation(position);
    if (action == 3) return AddToFavourites(position);
    if (position <= state.groupCount) return EditGroupDialog(position);
    return EditProgramDialog(position - state.groupCount);
}

bool DeleteEntry(const std::string& levelPath, int kind, int index, int groupCount,
                 int programCount) {
    // The lists in memory are those of the current level only.
    if (levelPath != state.groupPath)
        return Refuse("niveau autre que le niveau courant: " + levelPath);
    if (!EntryExists(kind, index, groupCount, programCount))
        return Refuse(
            "entr\x82"
            "e introuvable");
    if (kind == 1) return DeleteGroup(index, groupCount, programCount);
    return WriteLevelWithout(2, index, groupCount, programCount);
}
