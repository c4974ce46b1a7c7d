#include "menu/group_directories.h"

#include <algorithm>

#include "core/shared_state.h"
#include "display/platform.h"
#include "menu/line_forms.h"
#include "menu/menu_files.h"

namespace {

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
    return std::count(dir.begin() + level.size(), dir.end(), '\\') == 1;
}

std::string HostDirPath(const std::string& dir) { return state.homeDir + "\\" + dir; }

}  // namespace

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

std::string CandidateGroupDir(const std::string& groupPath, int groupDepth, int newGroupCount) {
    return groupPath + std::to_string(groupDepth + 1) + std::to_string(newGroupCount) + "\\";
}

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
    if (state.freeCount < 0 || state.freeDirs.size() < size_t(state.freeCount) + 1) {
        return Refuse("liste incoh\x82rente", path);
    }
    LineWriter writer;
    writer.Number(state.freeCount);
    for (int k = 1; k <= state.freeCount; ++k) writer.Value(state.freeDirs[k]);
    if (WriteWholeFile(path, writer.bytes())) return true;
    return Refuse(
        "\x82"
        "criture impossible",
        path);
}

bool TakeFreeDir(std::string& dir) {
    dir.clear();
    if (!ReadFreeDirs()) return false;
    if (state.freeCount == 0) return true;
    std::string first = state.freeDirs[1];
    if (!IsDirOfCurrentLevel(first)) {
        return Refuse("r\x82pertoire libre refus\x82 (" + first + ")", LevelFilePath("Libre.mnu"));
    }
    std::vector<std::string> before = state.freeDirs;
    state.freeDirs.erase(state.freeDirs.begin() + 1);
    --state.freeCount;
    // Memory keeps agreeing with the file: a path that stayed listed there
    // must not be handed out.
    if (!SaveFreeDirs()) {
        state.freeDirs = std::move(before);
        ++state.freeCount;
        return false;
    }
    dir = first;
    return true;
}

bool AppendFreeDir(const std::string& dir) {
    if (!IsDirOfCurrentLevel(dir)) return Refuse("r\x82pertoire de groupe refus\x82", dir);
    if (!ReadFreeDirs()) return false;
    state.freeDirs.push_back(dir);
    ++state.freeCount;
    if (SaveFreeDirs()) return true;
    state.freeDirs.pop_back();
    --state.freeCount;
    return false;
}

bool ChooseNewGroupDir(std::string& dir) {
    if (!TakeFreeDir(dir)) return false;
    if (dir.empty()) dir = CandidateGroupDir(state.groupPath, state.groupDepth, state.groupCount);
    return true;
}

bool MakeGroupDirectory(const std::string& dir, const std::string& name) {
    if (!IsTrustedGroupDir(dir)) return Refuse("r\x82pertoire de groupe refus\x82", dir);
    std::string directory = HostDirPath(dir.substr(0, dir.size() - 1));
    std::string groupFile = HostDirPath(dir) + "dirinfo.cfg";
    if (!MakeDirectory(directory)) {
        if (!DirectoryExists(directory))
            return Refuse(
                "cr\x82"
                "ation impossible",
                directory);
        // Overwriting its file would lose the group that lives there.
        if (FileExists(groupFile)) return Refuse("r\x82pertoire d\x82j\x85 occup\x82", directory);
    }
    LineWriter groupLines;
    groupLines.Text(name);
    groupLines.Text(dir);
    for (int list = 0; list < 3; ++list) groupLines.Number(0);
    LineWriter freeLines;
    freeLines.Number(0);
    std::string freeFile = HostDirPath(dir) + "Libre.mnu";
    if (!WriteWholeFile(groupFile, groupLines.bytes()))
        return Refuse(
            "\x82"
            "criture impossible",
            groupFile);
    if (!WriteWholeFile(freeFile, freeLines.bytes()))
        return Refuse(
            "\x82"
            "criture impossible",
            freeFile);
    return true;
}
