#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "display/cp437.h"
#include "display/dos_paths.h"
#include "display/machine.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperLetters(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), UpperLetter);
    return text;
}

std::vector<std::string> SplitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (IsSeparator(c)) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// "." stays, ".." goes up but never above the root.
void ApplyComponents(std::vector<std::string>& components, const std::string& path) {
    for (const std::string& part : SplitComponents(path)) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!components.empty()) components.pop_back();
            continue;
        }
        components.push_back(part);
    }
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && UpperLetters(a) == UpperLetters(b);
}

// The host name of a component inside hostDir.
std::string MatchEntry(const std::string& hostDir, const std::string& name) {
    struct stat info;
    if (lstat((hostDir + "/" + name).c_str(), &info) == 0) return name;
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

bool StatPath(const std::string& path, struct stat& info) {
    ResolvedPath resolved;
    return ResolveDosPath(path, resolved) && stat(resolved.host.c_str(), &info) == 0;
}

bool IsAncestorOrSame(const std::string& ancestor, const std::string& dosPath) {
    if (dosPath == ancestor) return true;
    return dosPath.size() > ancestor.size() && dosPath.compare(0, ancestor.size(), ancestor) == 0 &&
           dosPath[ancestor.size()] == '\\';
}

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

void SyncDirectory(const std::string& hostDir) {
    int fd = open(hostDir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

bool ResolveDosPath(const std::string& path, ResolvedPath& resolved) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    std::string rest = path;
    if (rest.size() >= 2 && rest[1] == ':') {
        if (UpperLetter(rest[0]) != 'C') return false;
        rest = rest.substr(2);
    }
    std::vector<std::string> components;
    const std::string& current = Pc().dos.currentDirectory;
    if ((rest.empty() || !IsSeparator(rest[0])) && current.size() > 2)
        ApplyComponents(components, current.substr(2));
    ApplyComponents(components, rest);

    resolved.dos = "C:\\";
    resolved.host = Pc().dos.driveC;
    for (size_t i = 0; i < components.size(); ++i) {
        if (i > 0) resolved.dos += '\\';
        resolved.dos += UpperLetters(components[i]);
        resolved.host += "/" + MatchEntry(resolved.host, Cp437ToUtf8(components[i]));
    }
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
    return true;
}

std::string CurrentDirectory() { return Pc().dos.currentDirectory; }

bool MakeDirectory(const std::string& path) {
    ResolvedPath resolved;
    return ResolveDosPath(path, resolved) && mkdir(resolved.host.c_str(), 0777) == 0;
}

bool RemoveDirectory(const std::string& path) {
    ResolvedPath resolved;
    if (!ResolveDosPath(path, resolved)) return false;
    // As DOS does, neither the root nor the current directory (nor one
    // holding it) can be removed.
    if (resolved.dos == "C:\\" || IsAncestorOrSame(resolved.dos, Pc().dos.currentDirectory))
        return false;
    return rmdir(resolved.host.c_str()) == 0;
}

bool DeleteFile(const std::string& path) {
    ResolvedPath resolved;
    struct stat info;
    if (!ResolveDosPath(path, resolved) || lstat(resolved.host.c_str(), &info) != 0 ||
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

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    ResolvedPath resolved;
    if (!ResolveDosPath(path, resolved)) return false;
    int fd = open(resolved.host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return false;
    }
    std::string contents;
    char chunk[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        contents.append(chunk, static_cast<size_t>(n));
    }
    close(fd);
    if (ok) bytes = std::move(contents);
    return ok;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    ResolvedPath resolved;
    if (!ResolveDosPath(path, resolved) || resolved.dos == "C:\\") return false;
    struct stat old;
    bool hadOld = stat(resolved.host.c_str(), &old) == 0;
    if (hadOld && !S_ISREG(old.st_mode)) return false;

    std::string parent = ParentOf(resolved.host);
    std::string temporary = parent + "/.orvane-write-XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    bool ok = fchmod(fd, hadOld ? (old.st_mode & 07777) : NewFileMode()) == 0 &&
              WriteAll(fd, bytes) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), resolved.host.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    SyncDirectory(parent);
    return true;
}

bool ListDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) {
    ResolvedPath resolved;
    if (!ResolveDosPath(path, resolved)) return false;
    DIR* dir = opendir(resolved.host.c_str());
    if (!dir) return false;
    std::vector<DirectoryEntry> found;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string hostPath = resolved.host + "/" + name;
        struct stat info;
        bool known = stat(hostPath.c_str(), &info) == 0;
        DirectoryEntry listed;
        listed.name = Utf8ToCp437(name);
        listed.nameExact = Cp437ToUtf8(listed.name) == name;
        listed.isDirectory = known && S_ISDIR(info.st_mode);
        listed.isExecutable = known && S_ISREG(info.st_mode) && access(hostPath.c_str(), X_OK) == 0;
        found.push_back(std::move(listed));
    }
    closedir(dir);
    entries = std::move(found);
    return true;
}
