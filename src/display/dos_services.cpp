#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "display/cp437.h"
#include "display/dos_paths.h"
#include "display/file_changes.h"
#include "display/machine.h"

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && UpperLetters(a) == UpperLetters(b);
}

// What a scan of a directory found for a name given in another case; kept
// for as long as the directory is unchanged, so that resolving many paths
// under one upper-cased component (every home file under C:\ORVANE) reads a
// large directory once rather than at every lookup. Only names found are
// kept: a name that was missing is looked for again next time.
struct CaseMatch {
    std::string hostDir;
    std::string name;
    std::string match;
    timespec changed{};
};
constexpr size_t caseMatchCapacity = 16;
std::vector<CaseMatch> caseMatches;

unsigned fileChanges = 0;

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::string ScanForMatch(const std::string& hostDir, const std::string& name) {
    DIR* dir = opendir(hostDir.c_str());
    if (!dir) return name;
    std::vector<std::string> matches;
    while (dirent* entry = readdir(dir)) {
        if (SameIgnoringCase(entry->d_name, name)) matches.push_back(entry->d_name);
    }
    closedir(dir);
    if (matches.empty()) return name;
    // Several names differing only in case: take one the same way every time.
    return *std::min_element(matches.begin(), matches.end());
}

// The host name of a component inside hostDir.
std::string MatchEntry(const std::string& hostDir, const std::string& name) {
    struct stat info;
    if (lstat((hostDir + "/" + name).c_str(), &info) == 0) return name;
    struct stat dirInfo;
    if (stat(hostDir.c_str(), &dirInfo) != 0) return name;
    for (const CaseMatch& known : caseMatches) {
        if (known.hostDir == hostDir && known.name == name &&
            SameTime(known.changed, dirInfo.st_mtim) &&
            lstat((hostDir + "/" + known.match).c_str(), &info) == 0)
            return known.match;
    }
    std::string match = ScanForMatch(hostDir, name);
    if (match == name) return match;
    if (caseMatches.size() >= caseMatchCapacity) caseMatches.erase(caseMatches.begin());
    caseMatches.push_back({hostDir, name, match, dirInfo.st_mtim});
    return match;
}

bool StatPath(const std::string& path, struct stat& info) {
    ResolvedPath resolved;
    if (ResolveDosPathAsSpelt(path, resolved) && stat(resolved.host.c_str(), &info) == 0)
        return true;
    return ResolveDosPath(path, resolved) && stat(resolved.host.c_str(), &info) == 0;
}

bool IsAncestorOrSame(const std::string& ancestor, const std::string& dosPath) {
    if (dosPath == ancestor) return true;
    return dosPath.size() > ancestor.size() && dosPath.compare(0, ancestor.size(), ancestor) == 0 &&
           dosPath[ancestor.size()] == '\\';
}

// The host directory below which no change passes through a symbolic link.
std::string ConfinedHost() {
    return Pc().dos.confinedHost.empty() ? Pc().dos.driveC : Pc().dos.confinedHost;
}

bool HostLeadsThroughLink(const std::string& host) {
    std::string base = ConfinedHost();
    if (host.size() <= base.size() + 1 || host.compare(0, base.size(), base) != 0 ||
        host[base.size()] != '/') {
        return false;
    }
    for (size_t at = base.size() + 1; at <= host.size(); ++at) {
        if (at < host.size() && host[at] != '/') continue;
        struct stat info;
        if (lstat(host.substr(0, at).c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return true;
    }
    return false;
}

// How a component's host name is found: matched on the disk, or taken as
// spelt, a guess its caller checks by using the path.
enum class Matching { onDisk, asSpelt };

std::string HostName(const std::string& hostDir, const std::string& component, Matching matching) {
    std::string name = Cp437ToUtf8(component);
    return matching == Matching::asSpelt ? name : MatchEntry(hostDir, name);
}

// A path below the current directory starts from the host path found on
// entering it, rather than matching each of its components again (in a home
// directory of many thousand entries, an upper-cased C:\ORVANE would be
// looked for through all of them at every file opened).
bool ResolveBelowCurrent(const std::string& rest, ResolvedPath& resolved, Matching matching) {
    const DosState& dos = Pc().dos;
    if (dos.currentHost.empty() || !StaysBelow(rest)) return false;
    std::vector<std::string> components = AbsoluteComponents(rest, "C:\\");
    struct stat info;
    if (matching == Matching::onDisk && stat(dos.currentHost.c_str(), &info) != 0) return false;
    resolved.dos = dos.currentDirectory;
    resolved.host = dos.currentHost;
    for (const std::string& component : components) {
        if (resolved.dos.back() != '\\') resolved.dos += '\\';
        resolved.dos += UpperLetters(component);
        resolved.host += "/" + HostName(resolved.host, component, matching);
    }
    return true;
}

bool Resolve(const std::string& path, ResolvedPath& resolved, Matching matching) {
    std::string rest;
    if (!PathOnDriveC(path, rest)) return false;
    if (ResolveBelowCurrent(rest, resolved, matching)) return true;
    std::vector<std::string> components = AbsoluteComponents(rest, Pc().dos.currentDirectory);
    resolved.dos = DosPathOf(components);
    resolved.host = Pc().dos.driveC;
    for (const std::string& component : components) {
        resolved.host += "/" + HostName(resolved.host, component, matching);
    }
    return true;
}

}  // namespace

// Resolved for a change: refused when it would pass through a link.
bool ResolveForChange(const std::string& path, ResolvedPath& resolved) {
    if (!ResolveDosPath(path, resolved)) return false;
    if (!HostLeadsThroughLink(resolved.host)) return true;
    errno = ELOOP;
    return false;
}

void NoteFileChange() { ++fileChanges; }

bool ResolveDosPath(const std::string& path, ResolvedPath& resolved) {
    return Resolve(path, resolved, Matching::onDisk);
}

namespace {

// A path as spelt comes from the path and from where drive C: and the
// current directory lie, nothing on the disk: the last few are kept, since
// the menu files are resolved again at every level shown.
struct SpeltPath {
    std::string path, driveC, currentDirectory, currentHost;
    ResolvedPath resolved;

    bool Matches(const std::string& asked, const DosState& dos) const {
        return path == asked && currentDirectory == dos.currentDirectory &&
               currentHost == dos.currentHost && driveC == dos.driveC;
    }
};

constexpr size_t speltPathsKept = 8;
std::vector<SpeltPath> speltPaths;

}  // namespace

bool ResolveDosPathAsSpelt(const std::string& path, ResolvedPath& resolved) {
    const DosState& dos = Pc().dos;
    for (const SpeltPath& spelt : speltPaths) {
        if (!spelt.Matches(path, dos)) continue;
        resolved = spelt.resolved;
        return true;
    }
    if (!Resolve(path, resolved, Matching::asSpelt)) return false;
    if (speltPaths.size() >= speltPathsKept) speltPaths.erase(speltPaths.begin());
    speltPaths.push_back({path, dos.driveC, dos.currentDirectory, dos.currentHost, resolved});
    return true;
}

bool ChangeDirectory(const std::string& path) {
    ResolvedPath resolved;
    struct stat info;
    if (!ResolveDosPath(path, resolved) || stat(resolved.host.c_str(), &info) != 0 ||
        !S_ISDIR(info.st_mode)) {
        return false;
    }
    Pc().dos.currentDirectory = resolved.dos;
    Pc().dos.currentHost = resolved.host;
    return true;
}

std::string CurrentDirectory() { return Pc().dos.currentDirectory; }

bool MakeDirectory(const std::string& path) {
    FlushReplacedDirectories();
    ResolvedPath resolved;
    return ResolveForChange(path, resolved) && mkdir(resolved.host.c_str(), 0777) == 0;
}

bool RemoveDirectory(const std::string& path) {
    FlushReplacedDirectories();
    ResolvedPath resolved;
    if (!ResolveForChange(path, resolved)) return false;
    // As DOS does, neither the root nor the current directory (nor one
    // holding it) can be removed.
    if (resolved.dos == "C:\\" || IsAncestorOrSame(resolved.dos, Pc().dos.currentDirectory))
        return false;
    ++fileChanges;
    return rmdir(resolved.host.c_str()) == 0;
}

bool DeleteFile(const std::string& path) {
    FlushReplacedDirectories();
    ResolvedPath resolved;
    struct stat info;
    if (!ResolveForChange(path, resolved) || lstat(resolved.host.c_str(), &info) != 0 ||
        S_ISDIR(info.st_mode)) {
        return false;
    }
    return unlink(resolved.host.c_str()) == 0;
}

bool FileExists(const std::string& path) {
    struct stat info;
    return StatPath(path, info) && S_ISREG(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat info;
    return StatPath(path, info) && S_ISDIR(info.st_mode);
}

unsigned FileChangeCount() { return fileChanges; }

struct DirectoryReading::OpenDirectory {
    explicit OpenDirectory(DIR* opened) : dir(opened) {}
    ~OpenDirectory() { closedir(dir); }
    OpenDirectory(const OpenDirectory&) = delete;
    OpenDirectory& operator=(const OpenDirectory&) = delete;
    DIR* dir;
};

namespace {

// Most host names are plain ASCII, the same in code page 437: only the
// others go through the conversion and back.
void SetName(DirectoryEntry& listed, const char* name) {
    size_t length = std::strlen(name);
    auto ascii = [](char c) { return static_cast<unsigned char>(c) < 128; };
    if (std::all_of(name, name + length, ascii)) {
        listed.name.assign(name, length);
        return;
    }
    listed.name = Utf8ToCp437(name);
    listed.nameExact = Cp437ToUtf8(listed.name) == name;
}

// The permission check is made only for files that have an execute bit.
void LookAt(int dirFd, const char* name, DirectoryEntry& listed) {
    struct stat info;
    bool known = fstatat(dirFd, name, &info, 0) == 0;
    listed.isDirectory = known && S_ISDIR(info.st_mode);
    listed.isExecutable = known && S_ISREG(info.st_mode) &&
                          (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 &&
                          faccessat(dirFd, name, X_OK, 0) == 0;
    listed.executableKnown = true;
}

}  // namespace

bool DirectoryReading::Read(const std::string& path) {
    ResolvedPath resolved;
    if (!ResolveDosPath(path, resolved)) return false;
    DIR* dir = opendir(resolved.host.c_str());
    if (!dir) return false;
    auto kept = std::make_shared<OpenDirectory>(dir);
    const int dirFd = dirfd(dir);
    std::vector<DirectoryEntry> found;
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        DirectoryEntry listed;
        SetName(listed, name);
        if (entry->d_type == DT_DIR) {
            listed.isDirectory = true;
        } else if (entry->d_type == DT_REG && listed.nameExact) {
            listed.executableKnown = false;  // looked at later under its code page 437 name
        } else if (entry->d_type == DT_REG || entry->d_type == DT_LNK ||
                   entry->d_type == DT_UNKNOWN) {
            LookAt(dirFd, name, listed);  // a link is what it leads to
        }
        // A device, a pipe or a socket is neither a directory nor a program.
        found.push_back(std::move(listed));
    }
    entries = std::move(found);
    open = std::move(kept);
    return true;
}

void DirectoryReading::Settle(DirectoryEntry& entry) const {
    if (entry.executableKnown) return;
    if (open) {
        LookAt(dirfd(open->dir), Cp437ToUtf8(entry.name).c_str(), entry);
    } else {
        entry.executableKnown = true;
    }
}

bool ListDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) {
    DirectoryReading reading;
    if (!reading.Read(path)) return false;
    for (DirectoryEntry& entry : reading.entries) reading.Settle(entry);
    entries = std::move(reading.entries);
    return true;
}

void ConfineChanges(const std::string& path) {
    ResolvedPath resolved;
    Pc().dos.confinedHost = ResolveDosPath(path, resolved) ? resolved.host : "";
}

bool LeadsThroughLink(const std::string& path) {
    ResolvedPath resolved;
    return ResolveDosPath(path, resolved) && HostLeadsThroughLink(resolved.host);
}
