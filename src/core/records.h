#pragma once

#include <string>

// One sub-group of the current level. Text is code page 437.
struct GroupEntry {
    std::string name;     // shown upper case
    std::string comment;  // the group button's tooltip
    std::string dir;      // relative to the home directory, ends with a backslash: 11\23\ .
};

// One launchable program; also the element of the favourites and recent lists.
struct ProgramEntry {
    std::string name;      // proper-cased
    std::string location;  // the command line to run
    std::string startDir;  // empty: the working directory is not changed
};
