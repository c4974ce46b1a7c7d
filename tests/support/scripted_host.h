#pragma once

// An in-process host for tests that drive the toolkit and the screens the way
// users do: pointer moves, presses and keys on a virtual clock, with 0.05 s
// after each step as in the headless scripts. When the steps have run out and
// `idleLimit` more virtual seconds have passed, the host asks to close, and
// the machine's onClose (ScriptExhausted by default) ends the routine under
// test.

#include <deque>
#include <functional>
#include <string>

#include "display/host.h"
#include "display/machine.h"

struct ScriptExhausted {};

class ScriptedHost : public Host {
public:
    // 2026-06-15 10:00:00 unless told otherwise.
    explicit ScriptedHost(double startTime = 1781517600.0);

    ScriptedHost& Move(int x, int y);
    ScriptedHost& Down(bool right = false);
    ScriptedHost& Up(bool right = false);
    ScriptedHost& Click(int x, int y, bool right = false);
    ScriptedHost& DoubleClick(int x, int y);
    // Characters as typed (code page 437); "<Enter>", "<Esc>", "<F1>", "<Up>" ... as in scripts.
    ScriptedHost& Key(const std::string& text);
    ScriptedHost& Wait(double seconds);
    ScriptedHost& Then(std::function<void(Machine&)> action);  // at this point of the script

    double idleLimit = 5.0;
    double stepSeconds = 0.00025;
    double now() const { return clock_; }

    void Poll(Machine& pc) noexcept override;
    double Now() noexcept override { return clock_; }
    void Present(const Machine&) noexcept override {}
    void Tone(int) noexcept override {}
    void BeginCommand() noexcept override { frozen_ = true; }
    void EndCommand() noexcept override { frozen_ = false; }
    bool ClockIsVirtual() const noexcept override { return true; }
    void Shutdown(const Machine&, int) noexcept override {}

private:
    struct Step {
        double delay;  // virtual seconds after the previous step
        std::function<void(Machine&)> action;
    };
    ScriptedHost& Add(double delayAfter, std::function<void(Machine&)> action);

    std::deque<Step> steps_;
    double clock_;
    double nextStepAt_;
    double pendingDelay_ = 0;
    bool frozen_ = false;
};

// Resets the shared state and the machine onto this host, in graphics mode,
// with drive C: at `driveC`, and installs ScriptExhausted as onClose.
void StartOnHost(ScriptedHost& host, const std::string& driveC = "/tmp");
