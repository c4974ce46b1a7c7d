#pragma once

// The PC speaker of the window host: a square wave at the frequency the
// program last asked for, on SDL's audio device.

#include <SDL.h>

#include <atomic>

class Speaker {
public:
    // 0 hertz is silence.
    void Play(int frequency);
    bool Sounding() const { return hertz_ != 0; }
    // After a second of silence the device is paused, so that it costs nothing.
    void SleepWhenSilent();
    void Close();

private:
    static void Fill(void* userData, Uint8* stream, int length);
    void Open();

    SDL_AudioDeviceID device_ = 0;
    bool failed_ = false;
    bool paused_ = true;
    int sampleRate_ = 44100;
    std::atomic<int> hertz_{0};
    double phase_ = 0;
    Uint64 silentSince_ = 0;
};
