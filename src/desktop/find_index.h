#pragma once

// What typing to find searches: every group and program entry of the whole
// menu tree, read from the menu files once and read again only after a
// menu file has changed; and the ranking of the entries for a text.

#include <string>
#include <vector>

#include "core/records.h"

struct FoundEntry {
    bool isGroup = false;
    std::string name;      // as the item list shows it
    std::string location;  // a program's location; a group's dir
    std::string startDir;
    std::string comment;
    std::string levelPath;      // groupPath of the level that holds it
    std::string levelNamePath;  // groupNamePath of that level
    std::string foldedName, foldedLocation;
    // A program's presence, looked up the first time it is drawn: -1 not
    // yet, 0 missing, 1 found.
    mutable signed char present = -1;
};

struct FindIndex {
    std::vector<FoundEntry> entries;  // the tree in order: each level, then the groups in it
    bool built = false;
    unsigned builtAtChange = 0;  // FileChangeCount() when it was read
};

// Lower case without accents (code page 437), so that "Ecran" finds "écran".
std::string FoldForFind(const std::string& text);

// Reads the tree from init.cfg down when it was never read or a file has
// changed since; levels that cannot be read are left out.
void KeepFindIndexCurrent(FindIndex& index);

// Entries whose name or location holds the text, best first: the name
// starting with it, then a word of the name starting with it, then the name
// holding it anywhere, then the location only; among equals the programs
// run most recently first, then the tree order. At most `most` of them.
std::vector<int> FindMatches(const FindIndex& index, const std::string& text,
                             const std::vector<ProgramEntry>& recents, int recentCount,
                             size_t most);
