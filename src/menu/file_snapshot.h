#pragma once

#include <string>

// A file as it was before a change of several steps, so that the change can
// be undone and leave the disk as the user knew it (menu/pending_change.h).
struct FileSnapshot {
    std::string path;  // DOS path
    bool existed = false;
    bool readable = false;  // a file that existed but could not be read is never touched
    std::string bytes;
};

FileSnapshot TakeSnapshot(const std::string& path);
