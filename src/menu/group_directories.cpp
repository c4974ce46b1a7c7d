/*
 * Chooses, creates and recycles the numbered folders that hold groups, and keeps each level's list
 * of freed folders in Libre.mnu. A new group gets a listed folder if one can be used, otherwise
 * the first unused number; MakeGroupDirectory then writes its empty group file and empty free
 * list. The lists count from 1, and slot 0 is never read here. Changes to the free list are saved
 * at once and taken back in memory if the save fails.
 */
#include "menu/group_directories.h"

#include <algorithm>
#include <vector>

#include "core/shared_state.h"
#include "display/platform.h"
#include "menu/line_forms.h"
#include "menu/menu_files.h"

namespace {

// The result is always false, so a caller can record the cause and fail in a single return.
bool Refuse(const std::string& cause, const std::string& path) {
    state.fileError = cause + ": " + path;
    return false;
}

// Free directories of a level are always its own group directories: one
// component below groupPath.
bool IsDirOfCurrentLevel(const std::string& dir) {
    const std::string& level = state.groupPath;
    if (!IsTrustedGroupDir(dir) || dir.size() <= level.size()) return false;
    if (dir.compare(0, level.size(), level) != 0) return false;
    // Past the level's prefix one backslash must remain: at level "11\", "11\23\" leaves "23\" and
    // passes, while "11\23\4\" leaves two and fails.
    return std::count(dir.begin() + level.size(), dir.end(), '\\') == 1;
}

std::string HostDirPath(const std::string& dir) { return state.homeDir + "\\" + dir; }

bool UsedByGroup(const std::string& dir) {
    for (int k = 1; k <= state.groupCount && size_t(k) < state.groups.size(); ++k) {
        if (state.groups[k].dir == dir) return true;
    }
    return false;
}

// Nothing stands at the path, or an empty folder that may be taken over; a
// folder holding anything, or reached through a link, is left alone.
bool FolderIsFree(const std::string& dir) {
    std::string folder = HostDirPath(dir.substr(0, dir.size() - 1));
    if (LeadsThroughLink(folder)) return false;
    std::vector<DirectoryEntry> entries;
    // A folder that can be listed is judged by its contents. When listing fails, the path is free
    // only if neither a file nor a folder stands there.
    if (ListDirectory(folder, entries)) return entries.empty();
    return !FileExists(folder) && !DirectoryExists(folder);
}

}  // namespace

// Accepts components of digits, each closed by a backslash: "12\" and "12\3\" pass; "", "12",
// "\12\" and "..\" do not. With dots, colons and letters excluded, the path can neither climb out
// of homeDir nor name a drive.
bool IsTrustedGroupDir(const std::string& dir) {
    if (dir.empty() || dir.back() != '\\') return false;
    bool componentStarted = false;
    for (char c : dir) {
        if (c == '\\') {
            if (!componentStarted) return false;
            componentStarted = false;
        } else if (c >= '0' && c <= '9') {
            componentStarted = true;
        } else {
            return false;
        }
    }
    return true;
}

bool GroupPathTrusted(const std::string& groupPath) {
    if (groupPath.empty() || IsTrustedGroupDir(groupPath)) return true;
    return Refuse("r\x82pertoire de groupe refus\x82", groupPath);
}

std::string GroupDeletionRefusal(const GroupEntry& group) {
    // An empty result means no objection, so a group whose folder is already gone can still be
    // deleted.
    if (group.dir.empty() ||
        !DirectoryExists(HostDirPath(group.dir.substr(0, group.dir.size() - 1)))) {
        return "";
    }
    LevelContents contents;
    std::string cause = ReadLevel(group.dir, contents);
    if (!cause.empty()) return "Suppression impossible: " + cause;
    // Slot 0 is a filler, so a size of 1 means no subgroup. A level that cannot be read is refused
    // above, since subgroups could not be ruled out.
    return contents.groups.size() > 1 ? "Sous-groupe(s) existant(s)" : "";
}

// The depth digit comes before the number: "11\" at depth 1 with number 3 gives "11\23\", and the
// top level with number 5 gives "15\".
std::string CandidateGroupDir(const std::string& groupPath, int groupDepth, int newGroupCount) {
    return groupPath + std::to_string(groupDepth + 1) + std::to_string(newGroupCount) + "\\";
}

// Cuts the path after as many components as the new depth: "11\23\34\" at depth 3 becomes "11\23\"
// at depth 2.
void GoUpLevel(std::string& groupPath, int& groupDepth) {
    groupDepth = std::max(0, groupDepth - 1);
    if (groupDepth == 0) {
        groupPath.clear();
        return;
    }
    int backslashes = 0;
    for (size_t at = 0; at < groupPath.size(); ++at) {
        if (groupPath[at] == '\\' && ++backslashes == groupDepth) {
            groupPath.resize(at + 1);
            return;
        }
    }
}

bool SaveFreeDirs() {
    if (!GroupPathTrusted(state.groupPath)) return false;
    std::string path = LevelFilePath("Libre.mnu");
    // The loop below reads slots 1 to freeCount, so a count of 3 needs at least 4 slots.
    if (state.freeCount < 0 || state.freeDirs.size() < size_t(state.freeCount) + 1) {
        return Refuse("liste incoh\x82rente", path);
    }
    LineWriter writer;
    writer.Number(state.freeCount);
    for (int k = 1; k <= state.freeCount; ++k) writer.Value(state.freeDirs[k]);
    if (WriteWholeFile(path, writer.bytes())) return true;
    return Refuse(WriteFailureCause(path), path);
}

bool TakeFreeDirAt(int at) {
    if (at < 1 || at > state.freeCount || size_t(state.freeCount) >= state.freeDirs.size())
        return Refuse("liste incoh\x82rente", LevelFilePath("Libre.mnu"));
    std::vector<std::string> before = state.freeDirs;
    state.freeDirs.erase(state.freeDirs.begin() + at);
    --state.freeCount;
    // Memory keeps agreeing with the file: a path that stayed listed there
    // must not be handed out.
    if (!SaveFreeDirs()) {
        state.freeDirs = std::move(before);
        ++state.freeCount;
        return false;
    }
    return true;
}

bool TakeFreeDir(std::string& dir) {
    dir.clear();
    if (!ReadFreeDirs()) return false;
    // True with an empty dir means that nothing was listed; callers must tell this from false,
    // which is a failure.
    if (state.freeCount == 0) return true;
    std::string first = state.freeDirs[1];
    if (!IsDirOfCurrentLevel(first)) {
        return Refuse("r\x82pertoire libre refus\x82 (" + first + ")", LevelFilePath("Libre.mnu"));
    }
    if (!TakeFreeDirAt(1)) return false;
    dir = first;
    return true;
}

bool PickNewGroupDir(std::string& dir, int& listedAt) {
    dir.clear();
    listedAt = 0;
    if (!ReadFreeDirs()) return false;
    for (int k = 1; k <= state.freeCount; ++k) {
        const std::string& listed = state.freeDirs[k];
        if (!IsDirOfCurrentLevel(listed)) {
            return Refuse("r\x82pertoire libre refus\x82 (" + listed + ")",
                          LevelFilePath("Libre.mnu"));
        }
        if (!UsedByGroup(listed) && FolderIsFree(listed)) {
            dir = listed;
            listedAt = k;
            return true;
        }
    }
    // From the candidate on, then the numbers below it that nothing holds.
    for (int step = 0; step < mostLevelEntries; ++step) {
        // With groupCount 5 this tries 5, 6 and on up to mostLevelEntries, then 1 to 4, each
        // number once. groupCount must be at least 1 for the numbers to start from 1.
        int number = (state.groupCount - 1 + step) % mostLevelEntries + 1;
        std::string candidate = CandidateGroupDir(state.groupPath, state.groupDepth, number);
        if (!UsedByGroup(candidate) && FolderIsFree(candidate)) {
            dir = candidate;
            return true;
        }
    }
    return Refuse("plus aucun r\x82pertoire libre \x85 ce niveau",
                  CandidateGroupDir(state.groupPath, state.groupDepth, state.groupCount));
}

bool AppendFreeDir(const std::string& dir) {
    if (!IsDirOfCurrentLevel(dir)) return Refuse("r\x82pertoire de groupe refus\x82", dir);
    if (!ReadFreeDirs()) return false;
    // The new entry must land in slot freeCount + 1, because SaveFreeDirs writes by index; hence
    // the fresh read just before.
    state.freeDirs.push_back(dir);
    ++state.freeCount;
    if (SaveFreeDirs()) return true;
    state.freeDirs.pop_back();
    --state.freeCount;
    return false;
}

bool ChooseNewGroupDir(std::string& dir) {
    int listedAt = 0;
    if (!PickNewGroupDir(dir, listedAt)) return false;
    // listedAt 0 is a newly numbered folder with nothing to strike from the list. A listed one is
    // handed out only once the file no longer offers it.
    if (listedAt == 0 || TakeFreeDirAt(listedAt)) return true;
    dir.clear();
    return false;
}

bool MakeGroupDirectory(const std::string& dir, const std::string& name) {
    if (!IsTrustedGroupDir(dir)) return Refuse("r\x82pertoire de groupe refus\x82", dir);
    std::string directory = HostDirPath(dir.substr(0, dir.size() - 1));
    std::string groupFile = HostDirPath(dir) + "dirinfo.cfg";
    if (!MakeDirectory(directory)) {
        // An existing folder is acceptable as long as it holds no dirinfo.cfg.
        if (!DirectoryExists(directory))
            return Refuse(
                "cr\x82"
                "ation impossible",
                directory);
        // Overwriting its file would lose the group that lives there.
        if (FileExists(groupFile)) return Refuse("r\x82pertoire d\x82j\x85 occup\x82", directory);
    }
    LineWriter groupLines;
    // Same order as a level's two headers, name then dir, followed by the counts of three empty
    // lists.
    groupLines.Text(name);
    groupLines.Text(dir);
    for (int list = 0; list < 3; ++list) groupLines.Number(0);
    LineWriter freeLines;
    freeLines.Number(0);
    std::string freeFile = HostDirPath(dir) + "Libre.mnu";
    if (!WriteWholeFile(groupFile, groupLines.bytes()))
        return Refuse(WriteFailureCause(groupFile), groupFile);
    if (!WriteWholeFile(freeFile, freeLines.bytes()))
        return Refuse(WriteFailureCause(freeFile), freeFile);
    return true;
}

// dir must end in its backslash, because the last character is dropped unchecked.
std::string GroupFolderPath(const std::string& dir) {
    return state.homeDir + "\\" + dir.substr(0, dir.size() - 1);
}
