#include "display/session_keeper.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int cannotStart = 127;
constexpr int reportFd = 3;  // the keeper's end of the report pipe
constexpr int planFd = 4;    // the keeper's end of the socket its plan comes on

// The plan as the keeper holds it, in memory it mapped itself: a process
// forked from the launcher makes only calls that are safe between fork and
// exec, and so allocates nothing.
struct KeeperPlan {
    const char* directory = "";
    const char* failure = "";
    char** argv = nullptr;
    char** envp = nullptr;
};

void SetSignal(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigaction(signal, &action, nullptr);
}

// What the keeper ignores; the program has them back at their defaults.
constexpr int ignoredByKeeper[] = {SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU};

void DefaultSignals() {
    for (int signal = 1; signal < NSIG; ++signal) SetSignal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

void CloseFrom(int first) {
    if (close_range(first, ~0U, 0) != 0) {
        for (int fd = first, last = static_cast<int>(sysconf(_SC_OPEN_MAX)); fd < last; ++fd)
            close(fd);
    }
}

void Say(const char* text) {
    ssize_t ignored = write(STDERR_FILENO, text, strlen(text));
    (void)ignored;
}

bool ReadAll(int fd, char* into, size_t size) {
    while (size > 0) {
        ssize_t n = read(fd, into, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        into += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// False when the launcher gave the launch up (closed the socket) or the
// plan cannot be held.
bool ReceivePlan(KeeperPlan& plan) {
    PlanHeader header{};
    if (!ReadAll(planFd, reinterpret_cast<char*>(&header), sizeof header)) return false;
    size_t slots = (size_t{header.arguments} + header.variables + 2) * sizeof(char*);
    size_t length = slots + header.bytes + 1;
    void* memory =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return false;
    char* text = static_cast<char*>(memory) + slots;
    if (!ReadAll(planFd, text, header.bytes)) return false;
    char* end = text + header.bytes;
    *end = '\0';
    auto next = [&text, end] {
        char* string = text;
        while (text < end && *text != '\0') ++text;
        if (text < end) ++text;
        return string;
    };
    plan.directory = next();
    plan.failure = next();
    plan.argv = static_cast<char**>(memory);
    for (uint32_t k = 0; k < header.arguments; ++k) plan.argv[k] = next();
    plan.argv[header.arguments] = nullptr;
    plan.envp = plan.argv + header.arguments + 1;
    for (uint32_t k = 0; k < header.variables; ++k) plan.envp[k] = next();
    plan.envp[header.variables] = nullptr;
    return header.arguments > 0;
}

// The program: its own process group, the terminal's foreground (the
// keeper's SIGTTOU being ignored lets a background group take it), the
// signals a program expects, nothing of the launcher's descriptors.
[[noreturn]] void StartProgram(const KeeperPlan& plan) {
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpid());
    CloseFrom(reportFd);
    // The keeper set every other signal to its default, and the mask empty,
    // as it began.
    for (int signal : ignoredByKeeper) SetSignal(signal, SIG_DFL);
    if (chdir(plan.directory) != 0) {
        Say("orvane: cannot enter the current directory\r\n");
        _exit(cannotStart);
    }
    execve(plan.argv[0], plan.argv, plan.envp);
    Say(plan.failure);
    _exit(cannotStart);
}

void Report(int32_t value) {
    ssize_t ignored = write(reportFd, &value, sizeof value);
    (void)ignored;
}

}  // namespace

// The session's leader: see the header. It lets the launcher's descriptors
// go at once and takes its terminal, since it may be forked before its plan
// is known and wait for it; it outlives a hang-up (SIGHUP ignored) so that
// it can still say how the program ended.
[[noreturn]] void RunKeeper(int reports, int planSocket, int terminal) {
    int report = fcntl(reports, F_DUPFD, planFd + 1);
    int plan = fcntl(planSocket, F_DUPFD, planFd + 1);
    int slave = fcntl(terminal, F_DUPFD, planFd + 1);
    for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
    dup2(report, reportFd);
    dup2(plan, planFd);
    CloseFrom(planFd + 1);
    DefaultSignals();
    for (int signal : ignoredByKeeper) SetSignal(signal, SIG_IGN);
    setsid();
    ioctl(STDIN_FILENO, TIOCSCTTY, 0);  // a session leader's terminal: its own
    KeeperPlan received;
    if (!ReceivePlan(received)) _exit(0);
    close(planFd);
    // The program runs first, sharing the keeper's memory until its exec: one
    // start of a process the less before it runs.
    pid_t program = vfork();
    if (program == 0) StartProgram(received);
    int status = cannotStart << 8;
    if (program > 0) {
        setpgid(program, program);
        tcsetpgrp(STDIN_FILENO, program);
        Report(program);
        for (;;) {
            pid_t got = waitpid(program, &status, WUNTRACED);
            if (got < 0 && errno == EINTR) continue;
            // No shell here takes a program stopped from the keyboard (Ctrl+Z)
            // in hand: it goes on, as one that a terminal runs directly does.
            if (got == program && WIFSTOPPED(status) && WSTOPSIG(status) == SIGTSTP) {
                kill(-program, SIGCONT);
                continue;
            }
            break;
        }
    } else {
        Report(0);
    }
    // Leaving the session hangs up its foreground group: let that be ours.
    tcsetpgrp(STDIN_FILENO, getpgrp());
    Report(status);
    _exit(0);
}
