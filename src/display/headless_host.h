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
    double Now() noexcept override { return clock_; }
    void Present(const Machine&) noexcept override {}
    void Tone(int) noexcept override {}
    void BeginCommand() noexcept override { frozen_ = true; }
    void EndCommand() noexcept override { frozen_ = false; }
    void Shutdown(const Machine& pc, int status) noexcept override;

private:
    void Play(Machine& pc, const ScriptStep& step);

    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    double clock_;
    double nextDue_;  // when steps_[next_] is played
    bool frozen_ = false;
};

// The text screen as printed at the end: 25 rows without trailing blanks,
// each ending in a line feed, code page 437 written as UTF-8; with
// `dropEmptyTail` the empty rows at the bottom are left out.
std::string TextScreenDump(const VgaState& vga, bool dropEmptyTail);
