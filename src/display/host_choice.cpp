#include "display/host_choice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "display/headless_host.h"
#include "display/local_clock.h"
#include "display/script.h"

namespace {

// A script of a few thousand lines is long; no real one comes near this.
constexpr size_t largestScript = 4 << 20;

bool ReadScriptFrom(int fd, std::string& text, std::string& error, const std::string& path) {
    char chunk[65536];
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "--script " + path + ": cannot read the file";
            return false;
        }
        if (n == 0) return true;
        if (text.size() + size_t(n) > largestScript) {
            error = "--script " + path + ": larger than 4 MB, not a script";
            return false;
        }
        text.append(chunk, size_t(n));
    }
}

// Opened without waiting on a FIFO or a device: only a regular file is a
// script (or standard input, with "-").
bool ReadScript(const std::string& path, std::string& text, std::string& error) {
    if (path.empty()) return true;
    if (path == "-") return ReadScriptFrom(STDIN_FILENO, text, error, path);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "--script " + path + (fd < 0 ? ": cannot read the file" : ": not a regular file");
        if (fd >= 0) close(fd);
        return false;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    bool read = ReadScriptFrom(fd, text, error, path);
    close(fd);
    return read;
}

}  // namespace

std::unique_ptr<Host> MakeHost(const HostOptions& options, std::string& error) {
    if (!options.headless) return OpenSdlHost(options.window, error);
    std::string text;
    if (!ReadScript(options.scriptPath, text, error)) return nullptr;
    std::vector<ScriptStep> steps;
    if (!ParseScript(text, steps, error)) {
        error = options.scriptPath + ": " + error;
        return nullptr;
    }
    return std::make_unique<HeadlessHost>(std::move(steps), RealLocalTime());
}
