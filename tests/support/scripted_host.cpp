/*
 * Turns a chain of pointer and key calls into a queue of timed steps and plays them back as the
 * routine under test polls. The virtual clock moves only in Poll, so a routine that never polls
 * neither sees input nor reaches the script's end.
 */
#include "scripted_host.h"

#include "core/shared_state.h"
#include "display/script.h"

namespace {

void SetPointer(Machine& pc, int x, int y) {
    pc.mouse.x = x;
    pc.mouse.y = y;
}

[[noreturn]] void ThrowExhausted() { throw ScriptExhausted{}; }

}  // namespace

ScriptedHost::ScriptedHost(double startTime) : clock_(startTime), nextStepAt_(startTime) {}

ScriptedHost& ScriptedHost::Add(double delayAfter, std::function<void(Machine&)> action) {
    // The delay left by the previous call goes to this step, and its own to the next: Move,
    // Wait(0.1), Down puts Down 0.15 s after Move.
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

ScriptedHost& ScriptedHost::Click(int x, int y, bool right) {
    return Move(x, y).Down(right).Up(right);
}

ScriptedHost& ScriptedHost::DoubleClick(int x, int y) { return Move(x, y).Down().Up().Down().Up(); }

ScriptedHost& ScriptedHost::Key(const std::string& text) {
    for (KeyStroke key : Cp437KeyStrokes(text)) Add(0.05, [key](Machine& pc) { PushKey(pc, key); });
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
        // Counted from the planned time, not from the clock, so a poll that comes late does not
        // push back later steps.
        nextStepAt_ += steps_.front().delay;
        // Taken off the queue before it runs, so that the action can add steps.
        auto action = std::move(steps_.front().action);
        steps_.pop_front();
        action(pc);
    }
    if (steps_.empty() && clock_ >= nextStepAt_ + pendingDelay_ + idleLimit) {
        // Poll is noexcept and cannot throw ScriptExhausted itself, so it leaves a flag.
        pc.closeRequested = true;
    }
}

void StartOnHost(ScriptedHost& host, const std::string& driveC) {
    ResetSharedState();
    ResetMachine(&host, driveC);
    SetGraphicsMode();
    Pc().onClose = ThrowExhausted;
}
