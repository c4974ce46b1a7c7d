#pragma once

// The host without a window: a virtual clock that moves on only as the program
// polls, and a script that plays pointer moves, presses, keys, clock changes
// and screenshots at their virtual times. It never sleeps, so a script of a
// minute runs in a fraction of a second.

#include <cstddef>
#include <string>
#include <vector>

#include "display/host.h"
#include "display/script.h"

struct VgaState;

class HeadlessHost : public Host {
public:
    // Each poll moves the clock on by this much, so that every waiting loop
    // of the program ends as it would in real time.
    static constexpr double pollStep = 0.00025;

    // `startTime`: local time as seconds since 1970; a `clock` step at the head
    // of the script replaces it before the program reads the time at all.
    HeadlessHost(std::vector<ScriptStep> steps, double startTime);

    void Poll(Machine& pc) noexcept override;
    double Now() noexcept override { return base_ + polls_ * pollStep; }
    void Present(const Machine&) noexcept override {}
    void Tone(int) noexcept override {}
    // While a launched program runs, virtual time stands still and the
    // script goes on in real time: keys go to the program, a wait lets real
    // time pass (the rest of it, once the program has ended, is virtual),
    // screenshots show its terminal, pointer steps are passed over, and the
    // end of the script closes as quit does.
    void BeginCommand() noexcept override;
    void EndCommand() noexcept override;
    bool ClockIsVirtual() const noexcept override { return true; }
    void Shutdown(const Machine& pc, int status) noexcept override;

private:
    void Play(Machine& pc, const ScriptStep& step);
    void PollInCommand(Machine& pc);
    void SetClock(double time);
    double Elapsed() const { return ElapsedAt(polls_); }
    static double ElapsedAt(long long polls) { return polls * pollStep; }
    static long long FirstPollReaching(double due);

    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    // Time is counted in whole polls from the last clock setting, so that
    // hours of steps add no rounding drift.
    double base_;
    long long polls_ = 0;
    double nextDue_ = 0;  // when steps_[next_] is played, from base_
    // The first poll whose time reaches nextDue_: the polls before it have
    // nothing to play, and most polls are among them.
    long long duePoll_ = 0;
    bool inCommand_ = false;
    double realDue_ = 0;  // during a command: when steps_[next_] is played, in real seconds
};

// The text screen as printed at the end: 25 rows without trailing blanks,
// each ending in a line feed, code page 437 written as UTF-8; with
// `dropEmptyTail` the empty rows at the bottom are left out.
std::string TextScreenDump(const VgaState& vga, bool dropEmptyTail);
