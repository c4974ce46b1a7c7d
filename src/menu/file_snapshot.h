#pragma once

#include <string>

// A file as it was before a change of several steps, so that a later step
// that fails can put it back and leave the disk as the user knew it.
struct FileSnapshot {
    std::string path;  // DOS path
    bool existed = false;
    bool readable = false;  // a file that existed but could not be read is never touched
    std::string bytes;
};

FileSnapshot TakeSnapshot(const std::string& path);
// Writes the old bytes back, or deletes a file that did not exist before.
bool RestoreSnapshot(const FileSnapshot& snapshot);
