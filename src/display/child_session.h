#pragma once

// A launched program in a session of its own on a pseudo-terminal of 80 x 25.
//
// The session is led by a small keeper process forked from the launcher,
// which starts the program in its own process group as the terminal's
// foreground, waits for it and reports how it ended. When the program ends
// the keeper takes the foreground back before it leaves, so that the end of
// the session hangs up only the keeper: what the program left running in the
// background (`prog &`, nohup, setsid) goes on, a child of init rather than
// of the launcher. A program stopped from the keyboard (Ctrl+Z) is let go on,
// since no shell is there to take it in hand.
//
// The keeper is forked, its terminal already open and its own, before it
// knows its plan, which then comes to it on a socket: the session is
// prepared ahead of the launch (a moment after a level is drawn, as the
// last program ends), so that neither a fork of the launcher nor the terminal's set-up
// stands between the click and the program.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

struct ChildPlan {
    std::string directory;               // host path to start in
    std::vector<std::string> arguments;  // arguments[0] is the program's host path
    std::vector<std::string> environment;
};

// Forks the next session's keeper on a thread of its own, `after` from now
// or as soon as a Start asks for it, unless one waits already; the next
// Start takes it.
void PrepareSession(std::chrono::milliseconds after = std::chrono::milliseconds(0));

class ChildSession {
public:
    ChildSession() = default;
    ChildSession(const ChildSession&) = delete;
    ChildSession& operator=(const ChildSession&) = delete;
    // A session still running is hung up and ended.
    ~ChildSession();

    // False when no terminal or process could be had.
    bool Start(const ChildPlan& plan);

    int terminal() const { return master_; }  // non-blocking
    int reports() const { return reports_; }  // readable when the keeper has news

    // True once the program has ended, with its wait status.
    bool Ended(int& waitStatus);
    // As a terminal closed: SIGHUP (and SIGCONT) to the program's process
    // group and the terminal's foreground group, then the terminal closes.
    void HangUp();
    // Waits at most `seconds` for the end; SIGKILL to what is left after that.
    void AwaitEnd(double seconds, int& waitStatus);
    void CloseTerminal();

private:
    void ReadReports();
    void KillGroups(int signal);
    void ReapKeeper();

    int master_ = -1;
    int reports_ = -1;
    pid_t keeper_ = -1;
    pid_t program_ = -1;         // also its process group
    pid_t lastForeground_ = -1;  // the terminal's foreground group when last looked at
    bool ended_ = false;
    int waitStatus_ = 0;
    std::string report_;  // bytes from the keeper not yet taken
};
