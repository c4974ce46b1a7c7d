#pragma once

// What tells whether a file or a directory has changed since it was last
// looked at, without reading it: its identity, size and times as the host
// keeps them. The file system's clock is coarse, so a change made in the
// same instant as the one a stamp shows could leave the stamp as it was: a
// stamp taken that soon after a change is not settled, and what was read
// with it must not be taken as current later.

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "display/dos_paths.h"

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    int64_t size = 0;
    int64_t changed = 0;   // ns since 1970: the content (mtime)
    int64_t attrsSet = 0;  // ns since 1970: the inode (ctime)
    bool settled = false;

    bool operator==(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               changed == other.changed && attrsSet == other.attrsSet;
    }
};

// The stamp of the regular file a DOS path names (links followed), and the
// path as resolved (absolute, upper case); false when there is none.
bool StampRegularFile(const std::string& dosPath, FileStamp& stamp, std::string& resolvedDos);
// The same with the whole resolved path, the host's side included.
bool StampRegularFile(const std::string& dosPath, FileStamp& stamp, ResolvedPath& resolved);
// The stamp of a host directory, or of a host regular file (links followed);
// false when there is none.
bool StampHostDirectory(const std::string& hostPath, FileStamp& stamp);
bool StampHostFile(const std::string& hostPath, FileStamp& stamp);

// How long after its last change a stamp counts as settled: well past the
// coarsest clock of a file system the drive may be on (FAT keeps times to
// two seconds). Tests shorten it to see what is kept.
void SetStampSettling(double seconds);
