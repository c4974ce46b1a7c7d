/*
 * Reads a file whole into memory, leaving readable false when it is absent or unreadable.
 */
#include "menu/file_snapshot.h"

#include "display/platform.h"

FileSnapshot TakeSnapshot(const std::string& path) {
    FileSnapshot snapshot;
    snapshot.path = path;
    snapshot.existed = FileExists(path);
    snapshot.readable = snapshot.existed && ReadWholeFile(path, snapshot.bytes);
    return snapshot;
}
