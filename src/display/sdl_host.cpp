#include "display/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <vector>

#include "display/bios_keys.h"
#include "display/headless_host.h"
#include "display/local_clock.h"
#include "display/machine.h"
#include "display/screen_image.h"
#include "display/sdl_keys.h"

namespace {

constexpr int idlePollRun = 200;             // polls with nothing new before the host blocks
constexpr Uint32 longestIdleWait = 16;       // ms: one refresh, well under a BIOS tick (55 ms)
constexpr Uint64 deepIdleAfter = 500;        // ms without news before the host sleeps longer
constexpr Uint64 deepIdleWait = 32;          // ms: still within a BIOS tick
constexpr Uint64 blinkHalfPeriod = 250;      // ms: the text blinks twice a second
constexpr Uint64 silenceBeforePause = 1000;  // ms of silence before the audio device sleeps
// ms a mouse button keeps each state before the next change is passed on: a
// click synthesised by a tool comes as a press and a release in one batch,
// and the program, which only reads the buttons' state, would see neither.
constexpr Uint64 buttonHold = 60;
constexpr int textTop = (screenHeight - textImageHeight) / 2;  // the text screen is centred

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

// The speaker: a square wave at the frequency the program last asked for.
struct Speaker {
    SDL_AudioDeviceID device = 0;
    bool failed = false;
    bool paused = true;
    int sampleRate = 44100;
    std::atomic<int> hertz{0};
    double phase = 0;
    Uint64 silentSince = 0;

    static void Fill(void* userData, Uint8* stream, int length) {
        auto* speaker = static_cast<Speaker*>(userData);
        auto* samples = reinterpret_cast<int16_t*>(stream);
        int count = length / 2;
        int frequency = speaker->hertz.load();
        for (int i = 0; i < count; ++i) {
            if (frequency <= 0) {
                samples[i] = 0;
                continue;
            }
            speaker->phase += double(frequency) / speaker->sampleRate;
            speaker->phase -= std::floor(speaker->phase);
            samples[i] = speaker->phase < 0.5 ? 4000 : -4000;
        }
    }

    // Opened at the first tone, so that a run without sound never touches audio.
    void Open() {
        if (device || failed) return;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failed = true;
            return;
        }
        // With no sound card SDL may fall back to writing samples to a file
        // or to nowhere; silence is better than either.
        const char* driver = SDL_GetCurrentAudioDriver();
        if (!driver || SDL_strcmp(driver, "disk") == 0 || SDL_strcmp(driver, "dummy") == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            failed = true;
            return;
        }
        SDL_AudioSpec want{}, have{};
        want.freq = sampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = Fill;
        want.userdata = this;
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (!device) {
            failed = true;
            return;
        }
        sampleRate = have.freq;
    }

    void Play(int frequency) {
        hertz = std::max(frequency, 0);
        if (frequency <= 0) {
            silentSince = SDL_GetTicks64();
            return;
        }
        Open();
        if (device && paused) {
            SDL_PauseAudioDevice(device, 0);
            paused = false;
        }
    }

    void SleepWhenSilent() {
        if (device && !paused && hertz == 0 &&
            SDL_GetTicks64() - silentSince > silenceBeforePause) {
            SDL_PauseAudioDevice(device, 1);
            paused = true;
        }
    }

    void Close() {
        if (device) SDL_CloseAudioDevice(device);
        device = 0;
    }
};

class SdlHost final : public Host {
public:
    ~SdlHost() override { Close(); }
    bool Open(const WindowOptions& options, std::string& error);

    void Poll(Machine& pc) noexcept override;
    double Now() noexcept override;
    void Present(const Machine& pc) noexcept override { PresentIfDue(pc); }
    void Tone(int hertz) noexcept override { speaker_.Play(hertz); }
    void BeginCommand() noexcept override { inCommand_ = true; }
    void EndCommand() noexcept override { inCommand_ = false; }
    void Shutdown(const Machine& pc, int status) noexcept override;

private:
    bool DeliverEvents(Machine& pc);
    void Take(Machine& pc, const SDL_Event& event);
    bool ReleaseHeld(Machine& pc);
    void Deliver(Machine& pc, const SDL_Event& event);
    void TakeKey(Machine& pc, const SDL_Keysym& key);
    void ToggleFullScreen();
    void SetPointerFromWindow(Machine& pc, int logicalX, int logicalY);
    void FollowProgramPointer(Machine& pc);
    ShownState Shown(const Machine& pc);
    bool PresentIfDue(const Machine& pc);
    bool ContentsChanged(const Machine& pc);
    void Draw(const Machine& pc, const ShownState& shown);
    bool DeeplyIdle(Uint64 now) const;
    Uint64 CheckInterval(Uint64 now) const;
    bool WaitForEvents(Machine& pc);
    void FollowModeChange(Machine& pc);
    void Close();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Speaker speaker_;
    FILE* presentTrace_ = nullptr;  // ORVANE_TRACE_PRESENT: a timestamp per present

    ShownState presented_;
    bool presentedOnce_ = false;
    bool forcePresent_ = true;
    Uint64 lastPresentAt_ = 0;     // ms
    Uint64 refreshInterval_ = 16;  // ms, from the display's refresh rate
    bool changePending_ = false;

    // The contents last presented. The adapter's generation only says that
    // something may have changed (it also moves on when nothing visible did),
    // so the contents are compared, at most once a refresh.
    uint32_t checkedGeneration_ = UINT32_MAX;
    std::vector<uint8_t> shownContents_;
    bool textBlinks_ = false;

    int idlePolls_ = 0;
    Uint64 lastNewsAt_ = 0;   // ms: the last poll that found something new
    Uint64 lastCheckAt_ = 0;  // ms: the last look at the contents
    bool inCommand_ = false;
    bool closePending_ = false;         // a close while a command runs waits for its end
    std::deque<SDL_Event> heldEvents_;  // behind a button change still being held
    Uint64 buttonChangedAt_ = 0;        // ms
    int writtenX_ = 0, writtenY_ = 0;   // what the host last wrote into the driver
    bool lastGraphicsMode_ = false;
    bool chordTyped_ = false;  // the text SDL sends for a chord just taken is not typed
    double lastNow_ = 0;
    bool sdlStarted_ = false;
};

bool SdlHost::Open(const WindowOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    SDL_Rect usable{0, 0, screenWidth, screenHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    int fitting = std::max(1, std::min(usable.w / screenWidth, (usable.h - 32) / screenHeight));
    int scale = options.scale > 0 ? options.scale : fitting;
    Uint32 flags =
        SDL_WINDOW_ALLOW_HIGHDPI | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("Vyr Orvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               screenWidth * scale, screenHeight * scale, flags);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, screenWidth, screenHeight);
    }
    if (!texture_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    // Letterboxed at an integer scale; SDL then hands mouse positions over
    // in screen pixels.
    SDL_RenderSetLogicalSize(renderer_, screenWidth, screenHeight);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
        refreshInterval_ = std::max<Uint64>(1, 1000 / mode.refresh_rate);
    }
    if (const char* trace = std::getenv("ORVANE_TRACE_PRESENT"))
        presentTrace_ = std::fopen(trace, "a");
    return true;
}

void SdlHost::Close() {
    if (!sdlStarted_) return;
    sdlStarted_ = false;
    speaker_.Close();
    if (presentTrace_) std::fclose(presentTrace_);
    presentTrace_ = nullptr;
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
}

double SdlHost::Now() noexcept {
    // Small steps back (a clock being adjusted) are held, so that timed loops
    // never see time run backwards; a large change is a new time to follow.
    double now = RealLocalTime();
    if (now < lastNow_ && lastNow_ - now < 2.0) return lastNow_;
    lastNow_ = now;
    return now;
}

// After a run of polls that found nothing new, each poll blocks in the wait
// for events instead of only looking, so that an idle program sleeps.
void SdlHost::Poll(Machine& pc) noexcept {
    FollowProgramPointer(pc);
    bool waitable = idlePolls_ >= idlePollRun && heldEvents_.empty();
    bool news = waitable ? WaitForEvents(pc) : DeliverEvents(pc);
    FollowModeChange(pc);
    if (PresentIfDue(pc)) news = true;
    speaker_.SleepWhenSilent();
    idlePolls_ = news ? 0 : idlePolls_ + 1;
    if (news) lastNewsAt_ = SDL_GetTicks64();
    if (closePending_ && !inCommand_) {
        closePending_ = false;
        pc.closeRequested = true;
    }
}

// Once nothing has happened for a while the host looks at the screen's
// contents less often and sleeps longer, still well within a BIOS tick, so
// that timed waits keep their length.
bool SdlHost::DeeplyIdle(Uint64 now) const {
    return idlePolls_ >= idlePollRun && now - lastNewsAt_ > deepIdleAfter;
}

Uint64 SdlHost::CheckInterval(Uint64 now) const {
    return DeeplyIdle(now) ? deepIdleWait : refreshInterval_;
}

// Blocks until an event comes, but never past a look at the contents that is
// due or the next change of the blink phase; true when events came.
bool SdlHost::WaitForEvents(Machine& pc) {
    Uint64 now = SDL_GetTicks64();
    Uint64 wait = DeeplyIdle(now) ? deepIdleWait : longestIdleWait;
    if (changePending_) {
        Uint64 dueAt =
            std::max(lastPresentAt_ + refreshInterval_, lastCheckAt_ + CheckInterval(now));
        wait = dueAt > now ? std::min(wait, dueAt - now) : 0;
    }
    if (!presented_.graphicsMode && textBlinks_) {
        wait = std::min(wait, blinkHalfPeriod - now % blinkHalfPeriod);
    }
    SDL_Event event;
    if (wait == 0 || !SDL_WaitEventTimeout(&event, static_cast<int>(wait))) return false;
    Take(pc, event);
    DeliverEvents(pc);
    return true;
}

bool SdlHost::DeliverEvents(Machine& pc) {
    bool any = ReleaseHeld(pc);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Take(pc, event);
        any = true;
    }
    return any;
}

bool IsButtonEvent(const SDL_Event& event) {
    return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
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
    if (pc.vga.graphicsMode != lastGraphicsMode_) {
        lastGraphicsMode_ = pc.vga.graphicsMode;
        int windowX = 0, windowY = 0;
        SDL_GetMouseState(&windowX, &windowY);
        float logicalX = 0, logicalY = 0;
        SDL_RenderWindowToLogical(renderer_, windowX, windowY, &logicalX, &logicalY);
        if (SDL_GetMouseFocus() == window_) SetPointerFromWindow(pc, int(logicalX), int(logicalY));
    }
}

void SdlHost::Deliver(Machine& pc, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closePending_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closePending_ = true;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                forcePresent_ = true;
            }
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

void SdlHost::TakeKey(Machine& pc, const SDL_Keysym& key) {
    chordTyped_ = IsChord(key);
    if (TogglesFullScreen(key)) {
        ToggleFullScreen();
        return;
    }
    if (std::optional<KeyStroke> stroke = KeyStrokeOf(key)) PushKey(pc, *stroke);
}

void SdlHost::ToggleFullScreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    forcePresent_ = true;
}

// A window position in screen pixels to the driver's coordinates (text mode:
// 640 x 200 over the 640 x 400 picture).
void SdlHost::SetPointerFromWindow(Machine& pc, int logicalX, int logicalY) {
    int x = std::clamp(logicalX, 0, screenWidth - 1);
    int y = pc.vga.graphicsMode ? std::clamp(logicalY, 0, screenHeight - 1)
                                : std::clamp((logicalY - textTop) / 2, 0, textImageHeight / 2 - 1);
    pc.mouse.x = writtenX_ = x;
    pc.mouse.y = writtenY_ = y;
}

// The program moved the pointer (MouseSetPosition): the real cursor follows,
// while the window has the keyboard, so that the next motion starts there.
void SdlHost::FollowProgramPointer(Machine& pc) {
    if (pc.mouse.x == writtenX_ && pc.mouse.y == writtenY_) return;
    writtenX_ = pc.mouse.x;
    writtenY_ = pc.mouse.y;
    if (SDL_GetKeyboardFocus() != window_) return;
    int x = std::clamp(pc.mouse.x, 0, screenWidth - 1);
    int y = pc.vga.graphicsMode ? std::clamp(pc.mouse.y, 0, screenHeight - 1)
                                : textTop + 2 * std::clamp(pc.mouse.y, 0, textImageHeight / 2 - 1);
    int windowX = 0, windowY = 0;
    SDL_RenderLogicalToWindow(renderer_, x + 0.5f, y + 0.5f, &windowX, &windowY);
    SDL_WarpMouseInWindow(window_, windowX, windowY);
}

ShownState SdlHost::Shown(const Machine& pc) {
    ShownState shown;
    const MouseDriverState& mouse = pc.mouse;
    shown.graphicsMode = pc.vga.graphicsMode;
    shown.palette = pc.vga.palette;
    shown.pointerShown = mouse.installed && mouse.visibility == 0;
    if (shown.pointerShown) {
        shown.pointerX = mouse.x;
        shown.pointerY = mouse.y;
        if (shown.graphicsMode) {
            shown.hotX = mouse.hotX;
            shown.hotY = mouse.hotY;
            shown.screenMask = mouse.screenMask;
            shown.pointerMask = mouse.pointerMask;
        }
    }
    if (!shown.graphicsMode && textBlinks_)
        shown.blinkOn = (SDL_GetTicks64() / blinkHalfPeriod) % 2 == 0;
    return shown;
}

// Compares the screen's contents with the copy last presented, in place,
// and takes a new copy only when they differ.
bool SdlHost::ContentsChanged(const Machine& pc) {
    if (pc.vga.generation == checkedGeneration_) return false;
    checkedGeneration_ = pc.vga.generation;
    const VgaState& vga = pc.vga;
    if (vga.graphicsMode) {
        if (shownContents_.size() == vga.pixels.size() &&
            std::memcmp(shownContents_.data(), vga.pixels.data(), vga.pixels.size()) == 0)
            return false;
        shownContents_.assign(vga.pixels.begin(), vga.pixels.end());
    } else {
        std::vector<uint8_t> snapshot = TextScreenSnapshot(vga);
        if (snapshot == shownContents_) return false;
        shownContents_ = std::move(snapshot);
    }
    textBlinks_ = !vga.graphicsMode && TextScreenBlinks(vga);
    return true;
}

bool SdlHost::PresentIfDue(const Machine& pc) {
    Uint64 now = SDL_GetTicks64();
    ShownState shown = Shown(pc);
    bool othersChanged = forcePresent_ || !presentedOnce_ || !(shown == presented_);
    bool contentsMayDiffer = pc.vga.generation != checkedGeneration_;
    if (presentedOnce_ && now - lastPresentAt_ < refreshInterval_) {
        changePending_ = othersChanged || contentsMayDiffer;
        return false;
    }
    bool contentsChanged = false;
    if (contentsMayDiffer && (othersChanged || now - lastCheckAt_ >= CheckInterval(now))) {
        contentsChanged = ContentsChanged(pc);
        lastCheckAt_ = now;
        shown.blinkOn = Shown(pc).blinkOn;  // the contents may have started or stopped blinking
        othersChanged = othersChanged || !(shown == presented_);
    }
    if (!othersChanged && !contentsChanged) {
        changePending_ = pc.vga.generation != checkedGeneration_;
        return false;
    }
    Draw(pc, shown);
    presented_ = shown;
    presentedOnce_ = true;
    forcePresent_ = false;
    changePending_ = false;
    lastPresentAt_ = now;
    if (presentTrace_) {
        timespec at{};
        clock_gettime(CLOCK_REALTIME, &at);
        std::fprintf(presentTrace_, "%lld.%06ld\n", static_cast<long long>(at.tv_sec),
                     at.tv_nsec / 1000);
        std::fflush(presentTrace_);
    }
    return true;
}

void SdlHost::Draw(const Machine& pc, const ShownState& shown) {
    std::vector<uint8_t> indices;
    if (shown.graphicsMode) {
        indices.assign(pc.vga.pixels.begin(), pc.vga.pixels.end());
    } else {
        indices = RenderTextScreen(pc.vga, shown.blinkOn);
    }
    OverlayPointer(pc, indices);
    std::array<uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) {
        auto widen = [](uint8_t v) { return uint32_t((v & 63) * 255 + 31) / 63; };
        const auto& dac = pc.vga.palette[i];
        colours[i] = 0xFF000000u | widen(dac[0]) << 16 | widen(dac[1]) << 8 | widen(dac[2]);
    }
    int height = shown.graphicsMode ? screenHeight : textImageHeight;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < screenHeight; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(y) * pitch);
            int sourceY = shown.graphicsMode ? y : y - textTop;
            if (sourceY < 0 || sourceY >= height) {
                std::fill(row, row + screenWidth, 0xFF000000u);
                continue;
            }
            const uint8_t* source = &indices[size_t(sourceY) * screenWidth];
            for (int x = 0; x < screenWidth; ++x) row[x] = colours[source[x] & 15];
        }
        SDL_UnlockTexture(texture_);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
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
