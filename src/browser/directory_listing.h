#pragma once

// What the browser lists of one directory: its sub-directories, then the
// files of the wanted kind, each group in name order without regard to case.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "display/platform.h"

struct ListedItem {
    std::string name;  // the real name, code page 437, as the returned path needs it
    bool isDirectory = false;
};

// The items in the order shown, found as far as they are asked for: the
// names are put in order only as the list reaches them, and a file whose
// kind takes a look at the disk (a program without a known extension) is
// looked at then. Entering a directory of many thousand files costs its
// read and the page shown.
class Listing {
public:
    Listing() = default;
    Listing(DirectoryReading reading, const std::string& wanted);

    // Position 1 is the first item; nothing past the last. The item stays
    // where it is while the listing lives.
    const ListedItem* At(int position) const;
    // How many items there are, counted no further than limit.
    int CountUpTo(int limit) const;

private:
    struct ShownLater;
    bool FileOfKind(const DirectoryEntry& entry) const;
    bool FindNext() const;

    mutable DirectoryReading reading;
    bool executeKind = false;
    std::string kind;  // the extension wanted, upper case
    // An entry not yet placed, with the first 16 bytes of its name in upper
    // case: most comparisons end there, without a look at the name.
    struct Pending {
        uint64_t head = 0;
        uint64_t next = 0;
        unsigned index = 0;
        bool isDirectory = false;
    };
    mutable std::vector<Pending> pending;  // a heap by the order shown
    mutable std::deque<ListedItem> found;  // the items placed, in order
};

// wanted is one extension compared without regard to case, or "execute":
// exe, com, bat and every file the user may execute (programs here often
// have no extension). Names starting with "." are left out.
Listing BuildListing(const std::vector<DirectoryEntry>& entries, const std::string& wanted);

// directory is a DOS path such as C:\ or C:\JEUX\; false when it cannot be
// read, leaving the listing untouched.
bool ReadListing(const std::string& directory, const std::string& wanted, Listing& listing);
