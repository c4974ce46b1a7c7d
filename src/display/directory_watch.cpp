#include "display/directory_watch.h"

#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr uint32_t entryChanges = IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                  IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr size_t mostDirectoriesWatched = 64;

// File systems whose changes made elsewhere (on another machine, by a
// FUSE daemon itself) the kernel does not report: their directories are
// not watched, and their files are looked at each time.
constexpr uint32_t unreportedFileSystems[] = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x65735546,  // FUSE
    0x01021997,  // 9P
    0x73757245,  // Coda
    0x5346414F,  // AFS
    0x00C36400,  // Ceph
};

enum class Reporting { noDirectory, unreported, reported };

Reporting ChangesReported(const std::string& hostDir) {
    struct statfs info;
    if (statfs(hostDir.c_str(), &info) != 0) return Reporting::noDirectory;
    for (uint32_t type : unreportedFileSystems) {
        if (static_cast<uint32_t>(info.f_type) == type) return Reporting::unreported;
    }
    return Reporting::reported;
}

struct DirectoryWatches {
    int descriptor = -2;  // -2 until first asked for, -1 when the kernel refused
    uint64_t lastMark = 0;
    std::unordered_map<std::string, int> watchOf;  // several names may lead to one watch
    std::unordered_map<int, uint64_t> markOf;
    std::unordered_set<std::string> unreported;  // asked about once
};

DirectoryWatches watches;

bool Open() {
    if (watches.descriptor == -2) watches.descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return watches.descriptor >= 0;
}

// A watch the kernel dropped (its directory gone, moved or unmounted) is
// forgotten, so that the next look at the name watches what it names then.
void Forget(int watch) {
    watches.markOf.erase(watch);
    for (auto at = watches.watchOf.begin(); at != watches.watchOf.end();) {
        at = at->second == watch ? watches.watchOf.erase(at) : std::next(at);
    }
}

void TakeIn(const inotify_event& event) {
    if (event.mask & IN_Q_OVERFLOW) {
        for (auto& [watch, mark] : watches.markOf) mark = ++watches.lastMark;
        return;
    }
    if (event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
        if (!(event.mask & IN_IGNORED)) inotify_rm_watch(watches.descriptor, event.wd);
        Forget(event.wd);
        return;
    }
    auto known = watches.markOf.find(event.wd);
    if (known != watches.markOf.end()) known->second = ++watches.lastMark;
}

}  // namespace

uint64_t DirectoryMark(const std::string& hostDir) {
    auto known = watches.watchOf.find(hostDir);
    if (known != watches.watchOf.end()) return watches.markOf[known->second];
    if (hostDir.empty() || hostDir.front() != '/' || !Open() ||
        watches.watchOf.size() >= mostDirectoriesWatched || watches.unreported.count(hostDir) > 0) {
        return 0;
    }
    Reporting reporting = ChangesReported(hostDir);
    if (reporting == Reporting::unreported && watches.unreported.size() < mostDirectoriesWatched) {
        watches.unreported.insert(hostDir);
    }
    if (reporting != Reporting::reported) return 0;
    int watch = inotify_add_watch(watches.descriptor, hostDir.c_str(), entryChanges);
    if (watch < 0) return 0;
    watches.watchOf[hostDir] = watch;
    // A name leading to a directory watched already shares its watch, and
    // its mark starts afresh for everyone, since no look was made through it.
    return watches.markOf[watch] = ++watches.lastMark;
}

void NoteDirectoryChanges() {
    if (watches.descriptor < 0) return;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        ssize_t got = read(watches.descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        for (ssize_t at = 0; at < got;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            TakeIn(event);
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
}
