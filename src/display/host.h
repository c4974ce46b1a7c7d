#pragma once

// What a host does for the emulated PC: the SDL2 window for people and the
// headless host with a virtual clock and a script for tests. Nothing of a
// host's own library crosses this interface.

#include <string>

struct Machine;

class Host {
public:
    virtual ~Host() = default;
    // Called by every operation that reads input or time: deliver pending
    // input into the machine; the headless host also moves its clock on.
    virtual void Poll(Machine& pc) noexcept = 0;
    // Local date and time as seconds since 1970-01-01 00:00 local time.
    virtual double Now() noexcept = 0;
    // The screen or the pointer may have changed.
    virtual void Present(const Machine& pc) noexcept = 0;
    // The speaker: 0 hertz is silence.
    virtual void Tone(int hertz) noexcept = 0;
    // Around a launched program (headless, virtual time stands still and
    // the script goes on in real time).
    virtual void BeginCommand() noexcept = 0;
    virtual void EndCommand() noexcept = 0;
    // A descriptor that becomes readable when input comes, or -1: a running
    // program's terminal waits on it besides the program's output, so that a
    // key ends the wait at once.
    virtual int EventDescriptor() const noexcept { return -1; }
    // True for a clock that moves on only as the host is polled (a script's):
    // a running program's screen is then refreshed before every poll.
    virtual bool ClockIsVirtual() const noexcept { return false; }
    // The program ends in order with this status.
    virtual void Shutdown(const Machine& pc, int status) noexcept = 0;
};
