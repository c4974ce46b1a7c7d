#include "display/host_choice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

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

// What the libraries behind SDL keep for the whole process (the D-Bus
// connection among them) is theirs; built without frame pointers, they leave
// leak reports that no suppression can name. A sanitized build therefore
// counts no allocation of the window's thread from the window's start on:
// the headless host, which every whole-program test uses, is checked whole.
std::unique_ptr<Host> OpenWindowHost(const WindowOptions& options, std::string& error) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    return OpenSdlHost(options, error);
}

}  // namespace

std::unique_ptr<Host> MakeHost(const HostOptions& options, std::string& error) {
    if (!options.headless) return OpenWindowHost(options.window, error);
    std::string text;
    if (!ReadScript(options.scriptPath, text, error)) return nullptr;
    std::vector<ScriptStep> steps;
    if (!ParseScript(text, steps, error)) {
        error = options.scriptPath + ": " + error;
        return nullptr;
    }
    return std::make_unique<HeadlessHost>(std::move(steps), StartOfBiosTick(RealLocalTime()));
}
