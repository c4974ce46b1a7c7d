#pragma once

// What a window shows besides the screen's contents, and the watch on it
// that tells when the program has finished reacting to what came in.

#include <array>
#include <cstdint>

struct Machine;

// Everything besides the screen's contents that decides what the window
// shows; a present happens only when this or the contents differ from what
// was last presented.
struct ShownState {
    bool graphicsMode = false;
    std::array<std::array<uint8_t, 3>, 16> palette{};
    bool pointerShown = false;
    int pointerX = 0, pointerY = 0, hotX = 0, hotY = 0;
    std::array<uint16_t, 16> screenMask{}, pointerMask{};
    bool blinkOn = true;
    bool operator==(const ShownState&) const = default;
};

// blinkOn: the phase of blinking text, for a text screen that blinks.
ShownState ShownNow(const Machine& pc, bool blinkOn);

// The two differ at most in where the pointer is.
bool OnlyPointerMoved(const ShownState& from, const ShownState& to);

// Counts the polls in a row that found the screen and what is shown as the
// poll before did, and keeps when the oldest change not yet presented was
// seen.
class ChangeWatch {
public:
    // True when this poll found something new (news: the host's own).
    bool Note(const Machine& pc, const ShownState& shown, bool news, uint64_t now);
    void Presented() { held_ = false; }
    int SteadyPolls() const { return steadyPolls_; }
    uint64_t ChangedAt(uint64_t now) const { return held_ ? changedAt_ : now; }

private:
    uint32_t generation_ = UINT32_MAX;
    ShownState shown_;
    int steadyPolls_ = 0;
    bool held_ = false;
    uint64_t changedAt_ = 0;
};
