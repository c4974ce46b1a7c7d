/*
 * Keeps two parallel lists, directory paths and the name paths that go with them, in step with the
 * menu when a group is deleted or renamed. Slot 0 is a placeholder; entries run from 1 to count.
 * Both operations pick entries by directory prefix: forgetting rebuilds the two lists together,
 * renaming rewrites one step of a name path in place.
 */
#include "menu/history_upkeep.h"

#include <algorithm>

#include "display/text.h"

namespace {

bool IsAtOrInside(const std::string& path, const std::string& dir) {
    return !dir.empty() && path.compare(0, dir.size(), dir) == 0;
}

// Where the nth step (from 1) of a name path starts and how long it is,
// its backslash included; false when the path has fewer steps.
bool FindStep(const std::string& namePath, int nth, size_t& start, size_t& length) {
    start = 0;
    for (int step = 1; step < nth; ++step) {
        size_t found = namePath.find('\\', start);
        if (found == std::string::npos) return false;
        start = found + 1;
    }
    size_t end = namePath.find('\\', start);
    if (end == std::string::npos) return false;
    length = end + 1 - start;
    return true;
}

}  // namespace

std::string NamePathStep(const std::string& groupName) {
    std::string step = ProperCase(groupName);
    std::replace(step.begin(), step.end(), '\\', '/');
    return step + "\\";
}

void ForgetGroupInHistory(std::vector<std::string>& paths, std::vector<std::string>& names,
                          int& count, int& pos, const std::string& dir) {
    std::vector<std::string> keptPaths{paths.empty() ? "" : paths[0]};
    std::vector<std::string> keptNames{names.empty() ? "" : names[0]};
    int newPos = 0;
    for (int i = 1; i <= count && i < static_cast<int>(paths.size()); ++i) {
        if (IsAtOrInside(paths[i], dir)) continue;
        keptPaths.push_back(paths[i]);
        keptNames.push_back(i < static_cast<int>(names.size()) ? names[i] : "");
        if (i <= pos) newPos = static_cast<int>(keptPaths.size()) - 1;
    }
    paths = std::move(keptPaths);
    names = std::move(keptNames);
    count = static_cast<int>(paths.size()) - 1;
    pos = newPos;
}

void RenameGroupInHistory(const std::vector<std::string>& paths, std::vector<std::string>& names,
                          int count, const std::string& dir, const std::string& newName) {
    int level = static_cast<int>(std::count(dir.begin(), dir.end(), '\\'));
    for (int i = 1; i <= count && i < static_cast<int>(paths.size()); ++i) {
        size_t start = 0, length = 0;
        if (!IsAtOrInside(paths[i], dir) || i >= static_cast<int>(names.size())) continue;
        if (FindStep(names[i], level, start, length))
            names[i].replace(start, length, NamePathStep(newName));
    }
}
