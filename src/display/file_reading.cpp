// Reading a whole file named by a DOS path, bounded in size.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "display/dos_paths.h"
#include "display/platform.h"

namespace {

// Opened without waiting on a FIFO or a device, and only when regular; a
// regular file's reads never wait, so the descriptor stays non-blocking.
int OpenRegularFile(const std::string& host, FileRead& outcome, off_t& size) {
    int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        outcome = errno == ENOENT || errno == ENOTDIR ? FileRead::missing : FileRead::unreadable;
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        outcome = FileRead::notRegular;
        return -1;
    }
    size = info.st_size;
    return fd;
}

// A short read that brings the bytes to the size the file had when opened
// is its end: the read that would return nothing is spared. A file that
// grew or shrank meanwhile is read on to the end.
FileRead ReadOpenFile(int fd, off_t size, size_t largest, std::string& contents) {
    char chunk[65536];
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FileRead::unreadable;
        if (n == 0) return FileRead::ok;
        if (contents.size() + size_t(n) > largest) return FileRead::tooLarge;
        contents.append(chunk, static_cast<size_t>(n));
        if (size_t(n) < sizeof chunk && contents.size() == static_cast<size_t>(size))
            return FileRead::ok;
    }
}

}  // namespace

FileRead ReadFileFrom(const std::string& path, ResolvedPath resolved, size_t largest,
                      std::string& bytes) {
    FileRead outcome = FileRead::ok;
    off_t size = 0;
    int fd = OpenRegularFile(resolved.host, outcome, size);
    if (fd < 0 && outcome == FileRead::missing && ResolveDosPath(path, resolved))
        fd = OpenRegularFile(resolved.host, outcome, size);
    if (fd < 0) return outcome;
    std::string contents;
    outcome = ReadOpenFile(fd, size, largest, contents);
    close(fd);
    if (outcome == FileRead::ok) bytes = std::move(contents);
    return outcome;
}

FileRead ReadFileUpTo(const std::string& path, size_t largest, std::string& bytes) {
    ResolvedPath resolved;
    bool named = ResolveDosPathAsSpelt(path, resolved);
    return named ? ReadFileFrom(path, resolved, largest, bytes) : FileRead::missing;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    return ReadFileUpTo(path, largestReadFile, bytes) == FileRead::ok;
}
