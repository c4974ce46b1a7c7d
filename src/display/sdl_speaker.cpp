/*
 * Plays one square wave from an SDL audio callback. Play leaves the frequency in an atomic, which
 * Fill reads on SDL's audio thread, and a tone opens and wakes the device when needed.
 * SleepWhenSilent has to be called repeatedly to put it back to sleep. Once opening has failed it
 * is not tried again, yet Sounding still follows the frequency asked for.
 */
#include "display/sdl_speaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr Uint64 silenceBeforePause = 1000;  // ms
}

void Speaker::Fill(void* userData, Uint8* stream, int length) {
    auto* speaker = static_cast<Speaker*>(userData);
    auto* samples = reinterpret_cast<int16_t*>(stream);
    int count = length / 2;
    int frequency = speaker->hertz_.load();
    for (int i = 0; i < count; ++i) {
        if (frequency <= 0) {
            samples[i] = 0;
            continue;
        }
        // The phase is the part of a period already played, kept between calls so the wave runs on
        // across buffers: 441 Hz at 44100 adds 0.01, a period of 100 samples.
        speaker->phase_ += double(frequency) / speaker->sampleRate_;
        speaker->phase_ -= std::floor(speaker->phase_);
        samples[i] = speaker->phase_ < 0.5 ? 4000 : -4000;
    }
}

// Opened at the first tone, so that a run without sound never touches audio.
void Speaker::Open() {
    if (device_ || failed_) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failed_ = true;
        return;
    }
    // With no sound card SDL may fall back to writing samples to a file or
    // to nowhere; silence is better than either.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || SDL_strcmp(driver, "disk") == 0 || SDL_strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        failed_ = true;
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = sampleRate_;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    // About 12 ms at 44100 Hz; Fill reads the frequency once per buffer, so a change waits for the
    // next one.
    want.samples = 512;
    want.callback = Fill;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        failed_ = true;
        return;
    }
    // The device may run at another rate than asked, and the pitch depends on it. It opens paused,
    // so Fill has not used the old value.
    sampleRate_ = have.freq;
}

void Speaker::Play(int frequency) {
    hertz_ = std::max(frequency, 0);
    if (frequency <= 0) {
        silentSince_ = SDL_GetTicks64();
        return;
    }
    Open();
    if (device_ && paused_) {
        SDL_PauseAudioDevice(device_, 0);
        paused_ = false;
    }
}

void Speaker::SleepWhenSilent() {
    if (device_ && !paused_ && hertz_ == 0 &&
        SDL_GetTicks64() - silentSince_ > silenceBeforePause) {
        SDL_PauseAudioDevice(device_, 1);
        paused_ = true;
    }
}

void Speaker::Close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
}
