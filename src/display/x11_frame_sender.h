#pragma once

// Frames sent to a local X server through memory shared with it, on the
// connection SDL already holds for the window. SDL's own window surface
// waits for the server's answer after every update, a round trip each
// frame; here the image is only written again once the server is known to
// have read the last one sent, which the events coming in show.

#include <SDL.h>

#include <cstdint>
#include <memory>

class X11FrameSender {
public:
    X11FrameSender();
    X11FrameSender(const X11FrameSender&) = delete;
    X11FrameSender& operator=(const X11FrameSender&) = delete;
    ~X11FrameSender();

    // False where the window is not on a local X server that shares memory
    // and takes 32-bit pixels as 0xRRGGBB: SDL's window surface serves then.
    bool Open(SDL_Window* window, int width, int height);
    bool Resize(int width, int height);
    void Close();
    bool IsOpen() const { return image_ != nullptr; }

    // The image to draw into, once the server has read it.
    uint32_t* Pixels();
    int Pitch() const;  // bytes
    int Width() const;
    int Height() const;
    void Send(const SDL_Rect* rects, int count);
    void WaitUntilDrawn();

private:
    struct Connection;
    struct Image;
    void Release();

    std::unique_ptr<Connection> x11_;
    std::unique_ptr<Image> image_;
};
