#pragma once

// Marks that move whenever the entries of a host directory may have
// changed: one made, removed or renamed, or its mode, owner, links or
// access list changed. The kernel reports such changes, so that what an
// earlier look found in a directory can be believed without a look-up of
// the path while the directory's mark stays the same.
//
// Not reported: a change made through another name of the same file (a
// hard link elsewhere, a link's target) or below a mount made later; files
// reached that way must be looked at each time. A directory on a network
// or FUSE file system, where changes made elsewhere go unreported, is not
// watched.

#include <cstdint>
#include <string>

// The directory's mark as of the last NoteDirectoryChanges, watching it
// from now on: a mark it did not have before its last change noted. 0 when
// it cannot be watched (no such directory, a relative path, the kernel's
// limit reached).
uint64_t DirectoryMark(const std::string& hostDir);

// Takes in the changes reported since the last call, moving the marks of
// the directories they touched.
void NoteDirectoryChanges();
