// Preloaded into the program under test: counts the calls that change files
// below ORVANE_FAULT_DIR and, at call number ORVANE_FAULT_AT, fails it
// (ORVANE_FAULT=eio or enospc) or ends the process with SIGKILL just before
// or just after it (kill-before, kill-after). Each counted call is logged to
// ORVANE_FAULT_LOG when set, so that a run without a fault gives the count.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

enum class Fault { none, eio, enospc, killBefore, killAfter };

struct Settings {
    std::string dir;
    long at = 0;
    Fault fault = Fault::none;
    int log = -1;
};

template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using WriteFn = ssize_t (*)(int, const void*, size_t);

Settings& Configured() {
    static Settings settings = [] {
        Settings s;
        if (const char* dir = getenv("ORVANE_FAULT_DIR")) s.dir = dir;
        if (const char* at = getenv("ORVANE_FAULT_AT")) s.at = atol(at);
        std::string fault = getenv("ORVANE_FAULT") ? getenv("ORVANE_FAULT") : "";
        s.fault = fault == "eio"           ? Fault::eio
                  : fault == "enospc"      ? Fault::enospc
                  : fault == "kill-before" ? Fault::killBefore
                  : fault == "kill-after"  ? Fault::killAfter
                                           : Fault::none;
        if (const char* log = getenv("ORVANE_FAULT_LOG"))
            s.log = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        return s;
    }();
    return settings;
}

long counted = 0;

bool Below(const std::string& path) {
    const std::string& dir = Configured().dir;
    return !dir.empty() && path.compare(0, dir.size(), dir) == 0;
}

std::string FdPath(int fd) {
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : "";
}

// What to do with this call: 0 go on, -1 fail it with errno set; a kill
// before it never returns. `after` is set when the process is to end once
// the call is done.
int Enter(const char* name, const std::string& path, bool& after) {
    after = false;
    if (!Below(path)) return 0;
    Settings& s = Configured();
    ++counted;
    if (s.log >= 0) {
        std::string line = std::string(name) + " " + path + "\n";
        Real<WriteFn>("write")(s.log, line.data(), line.size());
    }
    if (counted != s.at) return 0;
    switch (s.fault) {
        case Fault::eio:
            errno = EIO;
            return -1;
        case Fault::enospc:
            errno = ENOSPC;
            return -1;
        case Fault::killBefore:
            raise(SIGKILL);
            return 0;
        case Fault::killAfter:
            after = true;
            return 0;
        case Fault::none:
            return 0;
    }
    return 0;
}

template <typename Result>
Result Leave(Result result, bool after) {
    if (after) raise(SIGKILL);
    return result;
}

}  // namespace

extern "C" {

int mkstemp(char* pattern) {
    bool after;
    if (Enter("mkstemp", pattern, after) < 0) return -1;
    return Leave(Real<int (*)(char*)>("mkstemp")(pattern), after);
}

int mkstemp64(char* pattern) { return mkstemp(pattern); }

ssize_t write(int fd, const void* bytes, size_t count) {
    bool after;
    if (fd > 2 && Enter("write", FdPath(fd), after) < 0) return -1;
    if (fd <= 2) after = false;
    return Leave(Real<WriteFn>("write")(fd, bytes, count), after);
}

int fsync(int fd) {
    bool after;
    if (Enter("fsync", FdPath(fd), after) < 0) return -1;
    return Leave(Real<int (*)(int)>("fsync")(fd), after);
}

int rename(const char* from, const char* to) {
    bool after;
    if (Enter("rename", to, after) < 0) return -1;
    return Leave(Real<int (*)(const char*, const char*)>("rename")(from, to), after);
}

int mkdir(const char* path, mode_t mode) {
    bool after;
    if (Enter("mkdir", path, after) < 0) return -1;
    return Leave(Real<int (*)(const char*, mode_t)>("mkdir")(path, mode), after);
}

int rmdir(const char* path) {
    bool after;
    if (Enter("rmdir", path, after) < 0) return -1;
    return Leave(Real<int (*)(const char*)>("rmdir")(path), after);
}

int unlink(const char* path) {
    bool after;
    if (Enter("unlink", path, after) < 0) return -1;
    return Leave(Real<int (*)(const char*)>("unlink")(path), after);
}

}  // extern "C"
