#pragma once

// A host for the emulated PC's own tests: a clock that moves a fixed step on
// every poll, a record of what the PC asked of it, and an optional action on
// each poll (to type keys while a command runs).

#include <functional>
#include <string>
#include <vector>

#include "display/host.h"
#include "display/machine.h"

class FakeHost : public Host {
public:
    // 2026-06-15 10:00:00 local time, as seconds since 1970.
    double clock = 1781517600.0;
    double step = 0.001;
    int polls = 0;
    int commandsBegun = 0;
    int commandsEnded = 0;
    std::vector<int> tones;
    std::vector<int> shutdowns;
    std::function<void(Machine&)> onPoll;

    void Poll(Machine& pc) noexcept override {
        ++polls;
        clock += step;
        if (onPoll) onPoll(pc);
    }
    double Now() noexcept override { return clock; }
    void Present(const Machine&) noexcept override {}
    void Tone(int hertz) noexcept override { tones.push_back(hertz); }
    void BeginCommand() noexcept override { ++commandsBegun; }
    void EndCommand() noexcept override { ++commandsEnded; }
    void Shutdown(const Machine&, int status) noexcept override { shutdowns.push_back(status); }
};

// The text screen's row (from 1) without its trailing blanks.
inline std::string TextRow(int row) {
    const auto& chars = Pc().vga.textChars;
    std::string text(chars.begin() + (row - 1) * textColumns, chars.begin() + row * textColumns);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}
