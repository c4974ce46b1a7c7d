/*
 * Builds change stamps from what stat reports and the current time, without opening the file. A
 * DOS path is resolved before its stat, a host path is used as given, and both routes end in
 * StampOf, which also decides whether the stamp is settled.
 */
#include "display/file_stamp.h"

#include <sys/stat.h>

#include <ctime>

#include "display/dos_paths.h"

namespace {

int64_t settlingNanoseconds = 3'000'000'000;

int64_t Nanoseconds(const timespec& time) { return time.tv_sec * 1'000'000'000LL + time.tv_nsec; }

FileStamp StampOf(const struct stat& info) {
    FileStamp stamp;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.changed = Nanoseconds(info.st_mtim);
    stamp.attrsSet = Nanoseconds(info.st_ctim);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The later time counts, since a change of mode or owner moves only the ctime.
    int64_t latest = stamp.changed > stamp.attrsSet ? stamp.changed : stamp.attrsSet;
    // At the starting three seconds, a change 2 s old is unsettled and one 3 s old settled; a time
    // ahead of the clock gives a negative age, so unsettled.
    stamp.settled = Nanoseconds(now) - latest >= settlingNanoseconds;
    return stamp;
}

}  // namespace

// Stamps already taken keep the flag they were given.
void SetStampSettling(double seconds) { settlingNanoseconds = static_cast<int64_t>(seconds * 1e9); }

bool StampRegularFile(const std::string& dosPath, FileStamp& stamp, ResolvedPath& resolved) {
    struct stat info;
    bool found =
        ResolveDosPathAsSpelt(dosPath, resolved) && stat(resolved.host.c_str(), &info) == 0;
    // The spelling was only a guess, so a failed stat falls back to matching names on the disk.
    if (!found)
        found = ResolveDosPath(dosPath, resolved) && stat(resolved.host.c_str(), &info) == 0;
    if (!found || !S_ISREG(info.st_mode)) return false;
    stamp = StampOf(info);
    return true;
}

bool StampRegularFile(const std::string& dosPath, FileStamp& stamp, std::string& resolvedDos) {
    ResolvedPath resolved;
    if (!StampRegularFile(dosPath, stamp, resolved)) return false;
    resolvedDos = resolved.dos;
    return true;
}

namespace {

bool StampHostOfType(const std::string& hostPath, mode_t type, FileStamp& stamp) {
    struct stat info;
    if (stat(hostPath.c_str(), &info) != 0 || (info.st_mode & S_IFMT) != type) return false;
    stamp = StampOf(info);
    return true;
}

}  // namespace

bool StampHostDirectory(const std::string& hostPath, FileStamp& stamp) {
    return StampHostOfType(hostPath, S_IFDIR, stamp);
}

bool StampHostFile(const std::string& hostPath, FileStamp& stamp) {
    return StampHostOfType(hostPath, S_IFREG, stamp);
}
