#include "display/child_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "display/platform.h"

namespace {

constexpr int cannotStart = 127;
constexpr int reportFd = 3;  // the keeper's end of the report pipe

// Everything the forked processes need is built before the fork, so that
// they make only calls that are safe between fork and exec.
struct Prepared {
    const char* directory;
    std::vector<char*> argv;
    std::vector<char*> envp;
    std::string failure;  // said on the terminal when the program cannot start
};

void SetSignal(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigaction(signal, &action, nullptr);
}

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

void Say(const std::string& text) {
    ssize_t ignored = write(STDERR_FILENO, text.data(), text.size());
    (void)ignored;
}

// The program: its own process group, the terminal's foreground (the
// keeper's SIGTTOU being ignored lets a background group take it), the
// signals a program expects, nothing of the launcher's descriptors.
[[noreturn]] void StartProgram(const Prepared& plan) {
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpid());
    CloseFrom(reportFd);
    DefaultSignals();
    if (chdir(plan.directory) != 0) {
        Say("orvane: cannot enter the current directory\r\n");
        _exit(cannotStart);
    }
    execve(plan.argv[0], plan.argv.data(), plan.envp.data());
    Say(plan.failure);
    _exit(cannotStart);
}

void Report(int32_t value) {
    ssize_t ignored = write(reportFd, &value, sizeof value);
    (void)ignored;
}

// The session's leader: see the header. It outlives a hang-up (SIGHUP
// ignored) so that it can still say how the program ended.
[[noreturn]] void RunKeeper(const char* terminalName, int reports, const Prepared& plan) {
    DefaultSignals();
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU})
        SetSignal(signal, SIG_IGN);
    setsid();
    int terminal = open(terminalName, O_RDWR);  // a session leader's first terminal: its own
    if (terminal < 0) _exit(cannotStart);
    ioctl(terminal, TIOCSCTTY, 0);
    for (int fd = 0; fd < 3; ++fd) dup2(terminal, fd);
    if (reports != reportFd) dup2(reports, reportFd);
    CloseFrom(reportFd + 1);
    // The program runs first, sharing the keeper's memory until its exec: one
    // start of a process the less before it runs.
    pid_t program = vfork();
    if (program == 0) StartProgram(plan);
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

Prepared Prepare(const ChildPlan& plan) {
    Prepared prepared;
    prepared.directory = plan.directory.c_str();
    for (const std::string& argument : plan.arguments)
        prepared.argv.push_back(const_cast<char*>(argument.c_str()));
    prepared.argv.push_back(nullptr);
    for (const std::string& entry : plan.environment)
        prepared.envp.push_back(const_cast<char*>(entry.c_str()));
    prepared.envp.push_back(nullptr);
    prepared.failure = "orvane: cannot start " + plan.arguments[0] + "\r\n";
    return prepared;
}

void SetFlags(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
}

}  // namespace

bool ChildSession::Start(const ChildPlan& plan) {
    if (plan.arguments.empty()) return false;
    Prepared prepared = Prepare(plan);
    winsize size{};
    size.ws_row = textRows;
    size.ws_col = textColumns;
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return false;
    SetFlags(master_);
    termios modes{};
    if (tcgetattr(slave, &modes) == 0) {
        modes.c_iflag |= IUTF8;  // erasing a character erases all its bytes
        tcsetattr(slave, TCSANOW, &modes);
    }
    char name[128];
    int pipeEnds[2];
    if (ptsname_r(master_, name, sizeof name) != 0 || pipe2(pipeEnds, O_CLOEXEC) != 0) {
        close(slave);
        CloseTerminal();
        return false;
    }
    keeper_ = fork();
    if (keeper_ == 0) RunKeeper(name, pipeEnds[1], prepared);
    close(slave);
    close(pipeEnds[1]);
    reports_ = pipeEnds[0];
    if (keeper_ < 0) {
        CloseTerminal();
        return false;
    }
    SetFlags(reports_);
    // The program's process group is known from its start on, so that a
    // hang-up at once still reaches it.
    for (int tries = 0; program_ < 0 && reports_ >= 0 && tries < 100; ++tries) {
        pollfd ready{reports_, POLLIN, 0};
        poll(&ready, 1, 10);
        ReadReports();
    }
    return true;
}

void ChildSession::ReadReports() {
    char chunk[64];
    while (reports_ >= 0) {
        ssize_t n = read(reports_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) {
            report_.append(chunk, static_cast<size_t>(n));
            continue;
        }
        if (n == 0) {  // the keeper is gone
            close(reports_);
            reports_ = -1;
        }
        break;
    }
    int32_t value = 0;
    if (program_ < 0 && report_.size() >= sizeof value) {
        std::memcpy(&value, report_.data(), sizeof value);
        program_ = value > 0 ? value : 0;
        report_.erase(0, sizeof value);
    }
    if (!ended_ && report_.size() >= sizeof value) {
        std::memcpy(&value, report_.data(), sizeof value);
        waitStatus_ = value;
        ended_ = true;
    }
    if (reports_ < 0 && !ended_) {
        ended_ = true;  // the keeper was killed before it could say
        waitStatus_ = SIGKILL;
    }
}

bool ChildSession::Ended(int& waitStatus) {
    ReadReports();
    if (!ended_) return false;
    ReapKeeper();
    waitStatus = waitStatus_;
    return true;
}

void ChildSession::KillGroups(int signal) {
    if (program_ > 0) kill(-program_, signal);
    if (lastForeground_ > 0 && lastForeground_ != program_ && lastForeground_ != keeper_)
        kill(-lastForeground_, signal);
}

void ChildSession::HangUp() {
    ReadReports();
    if (master_ >= 0) lastForeground_ = tcgetpgrp(master_);
    KillGroups(SIGHUP);
    KillGroups(SIGCONT);
    CloseTerminal();
}

void ChildSession::AwaitEnd(double seconds, int& waitStatus) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    pid_t keeper = keeper_;  // reaped, and so forgotten, once the program has ended
    bool killed = false;
    while (!Ended(waitStatus)) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        until - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0 && killed) {
            if (keeper_ > 0) kill(keeper_, SIGKILL);
            left = 100;
        } else if (left <= 0) {
            KillGroups(SIGKILL);
            killed = true;
            until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
            continue;
        }
        pollfd ready{reports_, POLLIN, 0};
        poll(&ready, reports_ >= 0 ? 1 : 0, static_cast<int>(left));
    }
    // The job the program had in the foreground (a shell's) may outlive the
    // program: it has what is left of the time, then is ended too.
    if (lastForeground_ <= 0 || lastForeground_ == program_ || lastForeground_ == keeper) return;
    while (kill(-lastForeground_, 0) == 0 && std::chrono::steady_clock::now() < until)
        poll(nullptr, 0, 20);
    kill(-lastForeground_, SIGKILL);
}

void ChildSession::CloseTerminal() {
    if (master_ >= 0) close(master_);
    master_ = -1;
}

void ChildSession::ReapKeeper() {
    if (keeper_ <= 0) return;
    while (waitpid(keeper_, nullptr, 0) < 0 && errno == EINTR) {
    }
    keeper_ = -1;
}

ChildSession::~ChildSession() {
    if (keeper_ > 0 && !ended_) {
        int ignored = 0;
        HangUp();
        AwaitEnd(2.0, ignored);
    }
    CloseTerminal();
    if (reports_ >= 0) close(reports_);
    ReapKeeper();
}
