#include "scripted_host.h"

#include <map>

#include "startup/shared_state.h"

namespace {

const std::map<std::string, KeyStroke>& NamedKeys() {
    static const std::map<std::string, KeyStroke> keys = {
        {"<Enter>", {13, 28}}, {"<Esc>", {27, 1}},   {"<Backspace>", {8, 14}},
        {"<Tab>", {9, 15}},    {"<Up>", {0, 72}},    {"<Down>", {0, 80}},
        {"<Left>", {0, 75}},   {"<Right>", {0, 77}}, {"<F1>", {0, 59}},
        {"<F2>", {0, 60}},     {"<F3>", {0, 61}},    {"<F4>", {0, 62}},
        {"<F5>", {0, 63}},     {"<F6>", {0, 64}},    {"<F7>", {0, 65}},
        {"<F8>", {0, 66}},     {"<F9>", {0, 67}},    {"<F10>", {0, 68}},
    };
    return keys;
}

void SetPointer(Machine& pc, int x, int y) {
    pc.mouse.x = x;
    pc.mouse.y = y;
}

[[noreturn]] void ThrowExhausted() { throw ScriptExhausted{}; }

}  // namespace

ScriptedHost::ScriptedHost(double startTime) : clock_(startTime), nextStepAt_(startTime) {}

ScriptedHost& ScriptedHost::Add(double delayAfter, std::function<void(Machine&)> action) {
    steps_.push_back({pendingDelay_, std::move(action)});
    pendingDelay_ = delayAfter;
    return *this;
}

ScriptedHost& ScriptedHost::Move(int x, int y) {
    return Add(0.05, [x, y](Machine& pc) { SetPointer(pc, x, y); });
}

ScriptedHost& ScriptedHost::Down(bool right) {
    return Add(0.05, [right](Machine& pc) { (right ? pc.mouse.right : pc.mouse.left) = true; });
}

ScriptedHost& ScriptedHost::Up(bool right) {
    return Add(0.05, [right](Machine& pc) { (right ? pc.mouse.right : pc.mouse.left) = false; });
}

ScriptedHost& ScriptedHost::Click(int x, int y, bool right) { return Move(x, y).Down(right).Up(right); }

ScriptedHost& ScriptedHost::DoubleClick(int x, int y) { return Move(x, y).Down().Up().Down().Up(); }

ScriptedHost& ScriptedHost::Key(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        KeyStroke key{static_cast<uint8_t>(text[i]), 0};
        size_t length = 1;
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                auto named = NamedKeys().find(text.substr(i, close - i + 1));
                if (named != NamedKeys().end()) {
                    key = named->second;
                    length = close - i + 1;
                }
            }
        }
        Add(0.05, [key](Machine& pc) { PushKey(pc, key); });
        i += length;
    }
    return *this;
}

ScriptedHost& ScriptedHost::Wait(double seconds) {
    pendingDelay_ += seconds;
    return *this;
}

ScriptedHost& ScriptedHost::Then(std::function<void(Machine&)> action) {
    return Add(0, std::move(action));
}

void ScriptedHost::Poll(Machine& pc) noexcept {
    if (frozen_) return;
    clock_ += stepSeconds;
    while (!steps_.empty() && clock_ >= nextStepAt_ + steps_.front().delay) {
        nextStepAt_ += steps_.front().delay;
        auto action = std::move(steps_.front().action);
        steps_.pop_front();
        action(pc);
    }
    if (steps_.empty() && clock_ >= nextStepAt_ + pendingDelay_ + idleLimit) {
        pc.closeRequested = true;
    }
}

void StartOnHost(ScriptedHost& host, const std::string& driveC) {
    ResetSharedState();
    ResetMachine(&host, driveC);
    SetGraphicsMode();
    Pc().onClose = ThrowExhausted;
}
