// Replacing a whole file so that a crash leaves the old one or the new one,
// and removing what writes cut short left behind.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "display/file_changes.h"
#include "display/platform.h"

namespace {

bool WriteAll(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string ParentOf(const std::string& hostPath) {
    return hostPath.substr(0, hostPath.rfind('/'));
}

// A rename is durable only once its directory is flushed. A file system that
// cannot flush a directory at all (EINVAL) has nothing to flush.
bool SyncDirectory(const std::string& hostDir) {
    int fd = open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = fsync(fd) == 0 || errno == EINVAL;
    return close(fd) == 0 && synced;
}

const std::string unfinishedWritePrefix = ".orvane-write-";
constexpr size_t unfinishedWriteSuffix = 6;  // the XXXXXX of mkstemp

bool IsUnfinishedWrite(const std::string& name) {
    return name.size() == unfinishedWritePrefix.size() + unfinishedWriteSuffix &&
           name.compare(0, unfinishedWritePrefix.size(), unfinishedWritePrefix) == 0;
}

int RemoveUnfinishedWritesIn(const std::string& hostDir, int depth) {
    DIR* dir = opendir(hostDir.c_str());
    if (!dir) return 0;
    std::vector<std::string> files, folders;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info;
        if (lstat((hostDir + "/" + name).c_str(), &info) != 0) continue;
        if (S_ISREG(info.st_mode) && IsUnfinishedWrite(name)) files.push_back(name);
        if (S_ISDIR(info.st_mode)) folders.push_back(name);
    }
    closedir(dir);
    int removed = 0;
    for (const std::string& name : files) removed += unlink((hostDir + "/" + name).c_str()) == 0;
    if (depth > 0) {
        for (const std::string& name : folders)
            removed += RemoveUnfinishedWritesIn(hostDir + "/" + name, depth - 1);
    }
    return removed;
}

// A file replaced: its directory, and the old file held open. Freeing the
// old file's blocks (about a millisecond on ext4) waits for its last close,
// which a launch makes once its program has started.
struct Replaced {
    std::string parent;
    int oldFile = -1;
    void Close() {
        if (oldFile >= 0) close(oldFile);
        oldFile = -1;
    }
};

// Files replaced whose directories are not flushed yet: a rename is visible
// at once and durable once its directory is flushed.
std::vector<Replaced> unflushed;
bool lateFlushFailed = false;  // until told

// The bytes go to a new file beside the old one, flushed, then renamed over
// it: a crash leaves the old file or the new one, never a shortened one.
bool ReplaceFile(const std::string& path, const std::string& bytes, Replaced& replaced) {
    FlushReplacedDirectories();  // what this changes lands after what came before
    NoteFileChange();            // counted even when it fails: the file may have changed
    ResolvedPath resolved;
    if (!ResolveForChange(path, resolved) || resolved.dos == "C:\\") return false;
    struct stat old;
    bool hadOld = lstat(resolved.host.c_str(), &old) == 0;
    if (hadOld && !S_ISREG(old.st_mode)) return false;

    replaced.parent = ParentOf(resolved.host);
    std::string temporary = replaced.parent + "/" + unfinishedWritePrefix + "XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    bool ok = fchmod(fd, hadOld ? (old.st_mode & 07777) : NewFileMode()) == 0 &&
              WriteAll(fd, bytes) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && hadOld) {
        replaced.oldFile =
            open(resolved.host.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    }
    ok = ok && rename(temporary.c_str(), resolved.host.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        replaced.Close();
    }
    return ok;
}

}  // namespace

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    Replaced replaced;
    bool ok = ReplaceFile(path, bytes, replaced);
    replaced.Close();
    return ok && SyncDirectory(replaced.parent);
}

bool WriteWholeFileFlushLater(const std::string& path, const std::string& bytes) {
    Replaced replaced;
    if (!ReplaceFile(path, bytes, replaced)) return false;
    unflushed.push_back(replaced);
    return true;
}

void FlushReplacedDirectories() {
    for (Replaced& replaced : unflushed) {
        lateFlushFailed = !SyncDirectory(replaced.parent) || lateFlushFailed;
        replaced.Close();
    }
    unflushed.clear();
}

bool LateFlushesHeld() {
    FlushReplacedDirectories();
    bool held = !lateFlushFailed;
    lateFlushFailed = false;
    return held;
}

int RemoveUnfinishedWrites(const std::string& path) {
    FlushReplacedDirectories();
    ResolvedPath resolved;
    if (!ResolveDosPath(path, resolved)) return 0;
    // Deeper than any menu the system makes (nine levels of groups).
    return RemoveUnfinishedWritesIn(resolved.host, 12);
}
