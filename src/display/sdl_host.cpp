#include "display/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "display/bios_keys.h"
#include "display/headless_host.h"
#include "display/local_clock.h"
#include "display/machine.h"
#include "display/present_pacing.h"
#include "display/present_trace.h"
#include "display/screen_image.h"
#include "display/sdl_keys.h"
#include "display/sdl_speaker.h"
#include "display/sdl_window.h"
#include "display/shown_state.h"

namespace {

constexpr Uint64 blinkHalfPeriod = 250;  // ms: the text blinks twice a second
constexpr Uint64 eventPumpInterval = 1;  // ms between looks at the display while polling
// ms a mouse button keeps each state before the next change is passed on: a
// click synthesised by a tool comes as a press and a release in one batch,
// and the program, which only reads the buttons' state, would see neither.
constexpr Uint64 buttonHold = 60;
constexpr int textTop = (screenHeight - textImageHeight) / 2;  // the text screen is centred

bool IsButtonEvent(const SDL_Event& event) {
    return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
}

class SdlHost final : public Host {
public:
    ~SdlHost() override { Close(); }
    bool Open(const WindowOptions& options, std::string& error);

    void Poll(Machine& pc) noexcept override;
    double Now() noexcept override;
    void Present(const Machine& pc) noexcept override { PresentIfDue(pc); }
    void Tone(int hertz) noexcept override { speaker_.Play(hertz); }
    int EventDescriptor() const noexcept override { return window_.EventDescriptor(); }
    void BeginCommand() noexcept override;
    void EndCommand() noexcept override;
    void Shutdown(const Machine& pc, int status) noexcept override;

private:
    PacingInput PacingNow(const Machine& pc, const ShownState& shown);
    int CommandWaitLimit(const Machine& pc);
    bool DeliverEvents(Machine& pc);
    bool WaitForEvents(Machine& pc, Uint64 wait);
    void Take(Machine& pc, const SDL_Event& event);
    bool ReleaseHeld(Machine& pc);
    void Deliver(Machine& pc, const SDL_Event& event);
    void TakeWindowEvent(const SDL_WindowEvent& event);
    void TakeKey(Machine& pc, const SDL_Keysym& key);
    void SetPointerFromWindow(Machine& pc, int windowX, int windowY);
    void FollowProgramPointer(Machine& pc);
    void FollowModeChange(Machine& pc);
    ShownState Shown(const Machine& pc) const;
    bool PointerOnlyChange(const Machine& pc, const ShownState& shown) const;
    bool PresentIfDue(const Machine& pc);
    void Close();

    SdlWindow window_;
    Speaker speaker_;
    PresentTrace trace_;
    bool open_ = false;

    ShownState presented_;
    bool presentedOnce_ = false;
    bool forcePresent_ = true;
    Uint64 lastPresentAt_ = 0;  // ms
    FrameBuilder frames_;

    // The adapter's generation only says that something may have changed; the
    // frame builder finds what did.
    uint32_t checkedGeneration_ = UINT32_MAX;
    bool textBlinks_ = false;

    ChangeWatch changes_;  // to tell when the program has done reacting

    int idlePolls_ = 0;
    int steadyRun_ = steadyPollRun;  // the idle polls that show the program has done reacting
    bool otherInput_ = false;        // input besides motion since the program last did reacting
    Uint64 lastInputAt_ = 0;         // ms: the last poll that brought input
    Uint64 lastPumpAt_ = 0;          // ms: the last look at the display for events
    bool inCommand_ = false;
    bool fullScreenBeforeCommand_ = false;
    std::deque<SDL_Event> heldEvents_;  // behind a button change still being held
    Uint64 buttonChangedAt_ = 0;        // ms
    int writtenX_ = 0, writtenY_ = 0;   // what the host last wrote into the driver
    bool lastGraphicsMode_ = false;
    bool chordTyped_ = false;  // the text SDL sends for a chord just taken is not typed
    double lastNow_ = 0;
};

bool SdlHost::Open(const WindowOptions& options, std::string& error) {
    open_ = true;
    if (!window_.Open(options, error)) return false;
    SDL_StartTextInput();
    if (const char* trace = std::getenv("ORVANE_TRACE_PRESENT")) trace_.Open(trace);
    return true;
}

void SdlHost::Close() {
    if (!open_) return;
    open_ = false;
    speaker_.Close();
    trace_.Close();
    window_.Close();
}

double SdlHost::Now() noexcept {
    // Small steps back (a clock being adjusted) are held, so that timed loops
    // never see time run backwards; a large change is a new time to follow.
    double now = RealLocalTime();
    if (now < lastNow_ && lastNow_ - now < 2.0) return lastNow_;
    lastNow_ = now;
    return now;
}

// A full-screen window steps aside while a command runs, so that a window
// the program opens is seen; it comes back when the command ends.
void SdlHost::BeginCommand() noexcept {
    inCommand_ = true;
    fullScreenBeforeCommand_ = window_.FullScreen();
    if (fullScreenBeforeCommand_) window_.SetFullScreen(false);
}

void SdlHost::EndCommand() noexcept {
    inCommand_ = false;
    if (fullScreenBeforeCommand_) window_.SetFullScreen(true);
    fullScreenBeforeCommand_ = false;
}

PacingInput SdlHost::PacingNow(const Machine& pc, const ShownState& shown) {
    PacingInput in;
    in.now = SDL_GetTicks64();
    in.lastPresentAt = lastPresentAt_;
    in.refreshInterval = window_.RefreshInterval();
    in.changePending = forcePresent_ || !presentedOnce_ || !(shown == presented_) ||
                       pc.vga.generation != checkedGeneration_;
    in.changedAt = changes_.ChangedAt(in.now);
    in.steadyPolls = changes_.SteadyPolls();
    in.steadyRun = steadyRun_;
    in.settled = idlePolls_ >= steadyRun_ && heldEvents_.empty();
    in.quietFor = in.now - lastInputAt_;
    double untilTurn = SecondsToNextTurn(pc.timeRead, lastNow_);
    if (untilTurn >= 0) in.untilTimeTurns = static_cast<uint64_t>(std::ceil(untilTurn * 1000)) + 1;
    if (!pc.vga.graphicsMode && textBlinks_)
        in.untilBlink = blinkHalfPeriod - in.now % blinkHalfPeriod;
    in.speakerSounding = speaker_.Sounding();
    in.commandRunning = inCommand_;
    return in;
}

// Once a run of polls has found nothing new, each poll blocks in the wait
// for events instead of only looking, so that an idle program sleeps.
void SdlHost::Poll(Machine& pc) noexcept {
    FollowProgramPointer(pc);
    // Until the polls have settled the host only looks; what it would sleep
    // for is worked out only then.
    Pacing pacing;
    if (idlePolls_ >= steadyRun_ && heldEvents_.empty()) {
        Now();
        pacing = PacePresent(PacingNow(pc, Shown(pc)));
    }
    if (pacing.deafFor > 0) {
        SDL_Delay(static_cast<Uint32>(pacing.deafFor));
        lastPumpAt_ = 0;
    }
    Uint64 rest = pacing.sleep - pacing.deafFor;
    bool input = rest > 0 ? WaitForEvents(pc, rest) : DeliverEvents(pc);
    if (input) lastInputAt_ = SDL_GetTicks64();
    FollowModeChange(pc);
    // The program must get to read the time that turned before the host
    // sleeps again, or it would see the turn only at the next one.
    ShownState shown = Shown(pc);
    bool news = changes_.Note(pc, shown, input, SDL_GetTicks64()) || pacing.endsAtTimeTurn;
    if (news) {
        steadyRun_ =
            !pacing.endsAtTimeTurn && PointerOnlyChange(pc, shown) ? pointerOnlyRun : steadyPollRun;
    }
    // A present tells nothing new of the program: it came of a steady
    // screen, or of one still changing, which keeps the run short anyway.
    bool presented = PresentIfDue(pc);
    speaker_.SleepWhenSilent();
    idlePolls_ = news ? 0 : idlePolls_ + 1;
    if (news || presented) pc.timeRead = TimeGrain::none;
    if (inCommand_) pc.hostWaitLimit = CommandWaitLimit(pc);
}

// A launched program's terminal waits on the display's descriptor too; it
// need wake only for what the window does by itself. Events the present
// left in the display library's queue would not show on the descriptor, so
// they are fetched first.
int SdlHost::CommandWaitLimit(const Machine& pc) {
    SDL_PumpEvents();
    Uint64 now = SDL_GetTicks64();
    if (!heldEvents_.empty()) return int(buttonHold - std::min(buttonHold, now - buttonChangedAt_));
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return 0;
    PacingInput in = PacingNow(pc, Shown(pc));
    in.settled = true;
    in.steadyPolls = steadyPollRun;
    in.commandRunning = false;
    in.quietFor = quietBeforeLongSleep;
    return static_cast<int>(PacePresent(in).sleep);
}

bool SdlHost::WaitForEvents(Machine& pc, Uint64 wait) {
    window_.WaitForEvents(static_cast<int>(wait));
    lastPumpAt_ = SDL_GetTicks64();
    return DeliverEvents(pc);
}

// The display is asked for events at most once a millisecond: a program
// polling in a tight loop would otherwise read the X socket on every poll.
bool SdlHost::DeliverEvents(Machine& pc) {
    bool any = ReleaseHeld(pc);
    Uint64 now = SDL_GetTicks64();
    // Before the first frame nothing can have been aimed at the window, and
    // what the display sends as it maps the window costs round trips that
    // would hold the frame back; it waits in the queue until then.
    if (presentedOnce_ && now - lastPumpAt_ >= eventPumpInterval) {
        SDL_PumpEvents();
        lastPumpAt_ = now;
    }
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        Take(pc, event);
        any = true;
    }
    return any;
}

// Events queue up behind a button change that is still held, in order.
void SdlHost::Take(Machine& pc, const SDL_Event& event) {
    bool holding = SDL_GetTicks64() - buttonChangedAt_ < buttonHold;
    if (!heldEvents_.empty() || (IsButtonEvent(event) && holding)) {
        heldEvents_.push_back(event);
        return;
    }
    Deliver(pc, event);
    if (IsButtonEvent(event)) buttonChangedAt_ = SDL_GetTicks64();
}

bool SdlHost::ReleaseHeld(Machine& pc) {
    bool any = false;
    while (!heldEvents_.empty()) {
        const SDL_Event& next = heldEvents_.front();
        if (IsButtonEvent(next)) {
            if (SDL_GetTicks64() - buttonChangedAt_ < buttonHold) break;
            buttonChangedAt_ = SDL_GetTicks64();
        }
        Deliver(pc, next);
        heldEvents_.pop_front();
        any = true;
    }
    return any;
}

// The same place of the window means another driver position in the other
// mode.
void SdlHost::FollowModeChange(Machine& pc) {
    if (pc.vga.graphicsMode == lastGraphicsMode_) return;
    lastGraphicsMode_ = pc.vga.graphicsMode;
    int windowX = 0, windowY = 0;
    SDL_GetMouseState(&windowX, &windowY);
    if (window_.HasMouseFocus()) SetPointerFromWindow(pc, windowX, windowY);
}

// A close while a command runs is passed on at once: the command is hung
// up from there.
void SdlHost::Deliver(Machine& pc, const SDL_Event& event) {
    if (event.type != SDL_MOUSEMOTION) otherInput_ = true;
    switch (event.type) {
        case SDL_QUIT:
            pc.closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) pc.closeRequested = true;
            TakeWindowEvent(event.window);
            break;
        case SDL_TEXTINPUT:
            if (!chordTyped_) {
                for (KeyStroke stroke : TypedTextStrokes(event.text.text)) PushKey(pc, stroke);
            }
            chordTyped_ = false;
            break;
        case SDL_KEYDOWN:
            TakeKey(pc, event.key.keysym);
            break;
        case SDL_MOUSEMOTION:
            SetPointerFromWindow(pc, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_LEFT) pc.mouse.left = down;
            if (event.button.button == SDL_BUTTON_RIGHT) pc.mouse.right = down;
            SetPointerFromWindow(pc, event.button.x, event.button.y);
            break;
        }
        default:
            break;
    }
}

void SdlHost::TakeWindowEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window_.Invalidate();
        forcePresent_ = true;
    }
}

void SdlHost::TakeKey(Machine& pc, const SDL_Keysym& key) {
    chordTyped_ = IsChord(key);
    if (TogglesFullScreen(key, inCommand_)) {
        // While a command runs the window stays out of full screen; it comes
        // back as the user last chose.
        if (inCommand_) {
            fullScreenBeforeCommand_ = !fullScreenBeforeCommand_;
        } else {
            window_.SetFullScreen(!window_.FullScreen());
        }
        forcePresent_ = true;
        return;
    }
    if (std::optional<KeyStroke> stroke = KeyStrokeOf(key)) PushKey(pc, *stroke);
}

// A window position to the driver's coordinates (text mode: 640 x 200 over
// the 640 x 400 picture).
void SdlHost::SetPointerFromWindow(Machine& pc, int windowX, int windowY) {
    int frameX = 0, frameY = 0;
    window_.WindowToFrame(windowX, windowY, frameX, frameY);
    int x = std::clamp(frameX, 0, screenWidth - 1);
    int y = pc.vga.graphicsMode ? std::clamp(frameY, 0, screenHeight - 1)
                                : std::clamp((frameY - textTop) / 2, 0, textImageHeight / 2 - 1);
    pc.mouse.x = writtenX_ = x;
    pc.mouse.y = writtenY_ = y;
}

// The program moved the pointer (MouseSetPosition): the real cursor follows,
// while the window has the keyboard, so that the next motion starts there.
void SdlHost::FollowProgramPointer(Machine& pc) {
    if (pc.mouse.x == writtenX_ && pc.mouse.y == writtenY_) return;
    writtenX_ = pc.mouse.x;
    writtenY_ = pc.mouse.y;
    if (!window_.HasKeyboardFocus()) return;
    int x = std::clamp(pc.mouse.x, 0, screenWidth - 1);
    int y = pc.vga.graphicsMode ? std::clamp(pc.mouse.y, 0, screenHeight - 1)
                                : textTop + 2 * std::clamp(pc.mouse.y, 0, textImageHeight / 2 - 1);
    int windowX = 0, windowY = 0;
    window_.FrameToWindow(x, y, windowX, windowY);
    window_.Warp(windowX, windowY);
}

ShownState SdlHost::Shown(const Machine& pc) const {
    bool blinkOn =
        pc.vga.graphicsMode || !textBlinks_ || (SDL_GetTicks64() / blinkHalfPeriod) % 2 == 0;
    return ShownNow(pc, blinkOn);
}

// Only the pointer moved since the last present, over the same screen, and
// no key or button came that the program may still be working on.
bool SdlHost::PointerOnlyChange(const Machine& pc, const ShownState& shown) const {
    return presentedOnce_ && !forcePresent_ && !otherInput_ && heldEvents_.empty() &&
           pc.vga.generation == checkedGeneration_ && OnlyPointerMoved(presented_, shown);
}

// The frame is worked out again only where it changed; nothing is sent
// when nothing did.
bool SdlHost::PresentIfDue(const Machine& pc) {
    Uint64 now = SDL_GetTicks64();
    if (presentedOnce_ && now - lastPresentAt_ < window_.RefreshInterval()) return false;
    // In the run of polls after input the program is still reacting: nothing
    // is sent before that run ends, so the pacing is not worked out on each.
    if (!inCommand_ && changes_.SteadyPolls() < steadyRun_ &&
        now < changes_.ChangedAt(now) + window_.RefreshInterval())
        return false;
    ShownState shown = Shown(pc);
    PacingInput in = PacingNow(pc, shown);
    if (!PacePresent(in).presentNow) return false;
    bool screenUnchanged = pc.vga.generation == checkedGeneration_;
    if (!screenUnchanged) {
        checkedGeneration_ = pc.vga.generation;
        textBlinks_ = !pc.vga.graphicsMode && TextScreenBlinks(pc.vga);
        shown.blinkOn = Shown(pc).blinkOn;  // the screen may have started or stopped blinking
    }
    bool whole = forcePresent_ || !presentedOnce_;
    std::vector<FrameRect> changed = frames_.Build(pc, shown.blinkOn, screenUnchanged);
    presented_ = shown;
    if (changes_.SteadyPolls() >= steadyRun_) otherInput_ = false;
    changes_.Presented();
    if (changed.empty() && !whole) return false;
    window_.Show(frames_.frame(), changed);
    presentedOnce_ = true;
    forcePresent_ = false;
    lastPresentAt_ = in.now;
    // A frame traced counts as shown once the display has drawn it, as
    // SDL's own present waits for.
    if (trace_.IsOpen()) window_.WaitUntilDrawn();
    trace_.Note(presented_.graphicsMode);
    window_.FinishOpening();
    return true;
}

void SdlHost::Shutdown(const Machine& pc, int) noexcept {
    // As DOS leaves the text screen standing, the last text screen goes to the
    // terminal: after a loading report its cause stays readable.
    if (!pc.vga.graphicsMode) {
        std::string dump = TextScreenDump(pc.vga, true);
        std::fwrite(dump.data(), 1, dump.size(), stdout);
        std::fflush(stdout);
    }
    Close();
}

}  // namespace

std::unique_ptr<Host> OpenSdlHost(const WindowOptions& options, std::string& error) {
    auto host = std::make_unique<SdlHost>();
    if (!host->Open(options, error)) return nullptr;
    return host;
}
