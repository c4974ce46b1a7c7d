#pragma once

// What the browser lists of one directory: its sub-directories, then the
// files of the wanted kind, each group in name order without regard to case.

#include <string>
#include <vector>

#include "display/platform.h"

struct ListedItem {
    std::string name;  // the real name, code page 437, as the returned path needs it
    bool isDirectory = false;
};

// wanted is one extension compared without regard to case, or "execute":
// exe, com, bat and every file the user may execute (programs here often
// have no extension). Names starting with "." are left out.
std::vector<ListedItem> BuildListing(const std::vector<DirectoryEntry>& entries,
                                     const std::string& wanted);

// directory is a DOS path such as C:\ or C:\JEUX\; false when it cannot be
// read, leaving items untouched.
bool ReadListing(const std::string& directory, const std::string& wanted,
                 std::vector<ListedItem>& items);
