#include "display/child_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "display/platform.h"
#include "display/session_keeper.h"

namespace {

std::string PlanBytes(const ChildPlan& plan) {
    std::string text;
    auto add = [&text](const std::string& string) {
        text.append(string.c_str(), string.size() + 1);
    };
    add(plan.directory);
    add("orvane: cannot start " + plan.arguments[0] + "\r\n");
    for (const std::string& argument : plan.arguments) add(argument);
    for (const std::string& entry : plan.environment) add(entry);
    PlanHeader header{static_cast<uint32_t>(text.size()),
                      static_cast<uint32_t>(plan.arguments.size()),
                      static_cast<uint32_t>(plan.environment.size())};
    return std::string(reinterpret_cast<const char*>(&header), sizeof header) + text;
}

bool SendAll(int fd, const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

void SetFlags(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// A keeper waiting for its plan, as the launcher holds it, with the master
// side of the terminal it holds already.
struct Keeper {
    pid_t pid = -1;
    int reports = -1;
    int plan = -1;
    int master = -1;
    void Close() {
        for (int fd : {reports, plan, master}) {
            if (fd >= 0) close(fd);
        }
        reports = plan = master = -1;
    }
};

// A terminal of 80 x 25 whose erase takes a whole UTF-8 character.
bool OpenTerminal(int& master, int& slave) {
    winsize size{};
    size.ws_row = textRows;
    size.ws_col = textColumns;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return false;
    SetFlags(master);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    termios modes{};
    if (tcgetattr(slave, &modes) == 0) {
        modes.c_iflag |= IUTF8;
        tcsetattr(slave, TCSANOW, &modes);
    }
    return true;
}

bool ForkKeeper(Keeper& keeper) {
    int reportEnds[2], planEnds[2], slave = -1;
    if (!OpenTerminal(keeper.master, slave)) return false;
    if (pipe2(reportEnds, O_CLOEXEC) != 0) {
        close(slave);
        keeper.Close();
        return false;
    }
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, planEnds) != 0) {
        close(reportEnds[0]);
        close(reportEnds[1]);
        close(slave);
        keeper.Close();
        return false;
    }
    keeper.pid = fork();
    if (keeper.pid == 0) RunKeeper(reportEnds[1], planEnds[1], slave);
    close(reportEnds[1]);
    close(planEnds[1]);
    close(slave);  // the keeper has it
    keeper.reports = reportEnds[0];
    keeper.plan = planEnds[0];
    if (keeper.pid < 0) {
        keeper.Close();
        return false;
    }
    return true;
}

void Reap(pid_t pid) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// The launcher's process id, asked of the system once and again only in a
// copy a fork made: the keeper's owner is checked at every level drawn.
pid_t knownPid = 0;

pid_t OwnPid() {
    static const bool forksForget = pthread_atfork(nullptr, nullptr, [] { knownPid = 0; }) == 0;
    if (knownPid == 0 || !forksForget) knownPid = getpid();
    return knownPid;
}

// The keeper forked ahead of the next start, on a thread of its own, at
// once or after a wait that a start asked for meanwhile ends. A copy of the
// launcher made by a fork of its own (a library's) finds it its parent's,
// not its own, and lets it be.
class PreparedKeeper {
public:
    void Prepare(std::chrono::milliseconds after) {
        Disown();
        if (forking_.joinable() || ready_) return;
        owner_ = OwnPid();
        auto wait = std::make_shared<Wait>();
        wait_ = wait;
        forking_ = std::thread([this, wait, after] {
            std::unique_lock<std::mutex> lock(wait->mutex);
            wait->wake.wait_for(lock, after, [&] { return wait->over; });
            if (!wait->cancelled) ready_ = ForkKeeper(keeper_);
        });
    }
    // The prepared keeper, or one forked now.
    bool Take(Keeper& keeper) {
        Disown();
        EndWait(false);
        if (forking_.joinable()) forking_.join();
        if (!ready_) return ForkKeeper(keeper);
        keeper = keeper_;
        ready_ = false;
        return true;
    }
    // Its socket closed without a plan, it leaves.
    void Forget() {
        Disown();
        EndWait(true);
        if (forking_.joinable()) forking_.join();
        if (!ready_) return;
        ready_ = false;
        keeper_.Close();
        Reap(keeper_.pid);
    }
    ~PreparedKeeper() { Forget(); }

private:
    struct Wait {
        std::mutex mutex;
        std::condition_variable wake;
        bool over = false;
        bool cancelled = false;  // no keeper is wanted any more
    };

    void EndWait(bool cancel) {
        if (!wait_) return;
        {
            std::lock_guard<std::mutex> lock(wait_->mutex);
            wait_->over = true;
            wait_->cancelled = cancel;
        }
        wait_->wake.notify_all();
        wait_.reset();
    }
    // In a copy of the launcher the parent's thread is gone, and its wait,
    // perhaps locked at the fork, is left alone.
    void Disown() {
        if (owner_ == OwnPid()) return;
        wait_ = nullptr;
        if (forking_.joinable()) forking_.detach();
        if (ready_) keeper_.Close();
        ready_ = false;
        owner_ = OwnPid();
    }

    std::thread forking_;
    std::shared_ptr<Wait> wait_;
    Keeper keeper_;
    bool ready_ = false;
    pid_t owner_ = OwnPid();
};

PreparedKeeper prepared;

}  // namespace

void PrepareSession(std::chrono::milliseconds after) { prepared.Prepare(after); }

bool ChildSession::Start(const ChildPlan& plan) {
    if (plan.arguments.empty()) return false;
    Keeper keeper;
    if (!prepared.Take(keeper)) return false;
    master_ = keeper.master;
    keeper_ = keeper.pid;
    reports_ = keeper.reports;
    bool sent = SendAll(keeper.plan, PlanBytes(plan));
    close(keeper.plan);
    SetFlags(reports_);
    if (!sent) return false;  // the keeper is gone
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
