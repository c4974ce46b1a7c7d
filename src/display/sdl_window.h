#pragma once

// The window itself: opened only on a real display, at the largest integer
// scale that fits, resizable, full screen on and off; frames shown centred
// at that scale on black, through SDL's 2D window surface where no GPU
// draws (software OpenGL would cost far more), else through an accelerated
// renderer. Only the rectangles that changed are sent on.

#include <SDL.h>

#include <string>
#include <vector>

#include "display/platform.h"
#include "display/sdl_host.h"
#include "display/window_frame.h"
#include "display/x11_frame_sender.h"

class SdlWindow {
public:
    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow() { Close(); }

    bool Open(const WindowOptions& options, std::string& error);
    void Close();

    // Shows the frame: the rectangles in which it changed since the last
    // one, or all of it after the window was resized or uncovered.
    void Show(const Frame& frame, const std::vector<FrameRect>& changed);
    // Until the display has drawn what was shown.
    void WaitUntilDrawn() { sender_.WaitUntilDrawn(); }
    // What the first frame does not need, once it is shown: the system
    // cursor, hidden over the frame's own pointer, and the smallest size a
    // user may give the window.
    void FinishOpening();
    void Invalidate() {
        whole_ = true;
        if (window_) UpdateGeometry();
    }

    bool FullScreen() const;
    void SetFullScreen(bool on);

    // A place in the window, as events give it, in frame pixels (outside
    // 0..639, 0..479 beside the frame), and back.
    void WindowToFrame(int x, int y, int& frameX, int& frameY) const;
    void FrameToWindow(int frameX, int frameY, int& x, int& y) const;

    bool HasKeyboardFocus() const { return window_ && SDL_GetKeyboardFocus() == window_; }
    bool HasMouseFocus() const { return window_ && SDL_GetMouseFocus() == window_; }
    void Warp(int x, int y) { SDL_WarpMouseInWindow(window_, x, y); }
    Uint64 RefreshInterval() const { return refreshInterval_; }  // ms
    // The display connection's descriptor, readable when events come; -1
    // where the video driver has none to offer.
    int EventDescriptor() const { return descriptor_; }
    // Until events come (queued for SDL_PeepEvents) or `timeout` ms pass.
    void WaitForEvents(int timeout);

private:
    bool CreateWindow(const WindowOptions& options, std::string& error);
    bool ChoosePresentation(std::string& error);
    void UpdateGeometry();
    int FindEventDescriptor() const;
    // Pixels of the window to draw into: the sender's image or SDL's surface.
    struct WindowPixels {
        uint8_t* pixels;
        int pitch;  // bytes
        int width, height;
        uint32_t* Row(int y) const {
            return reinterpret_cast<uint32_t*>(pixels + size_t(y) * pitch);
        }
    };
    std::vector<SDL_Rect> Draw(const WindowPixels& target, const Frame& frame,
                               const std::vector<FrameRect>& rects) const;
    void ShowThroughSender(const Frame& frame, const std::vector<FrameRect>& rects);
    void ShowOnSurface(const Frame& frame, const std::vector<FrameRect>& rects);
    void ShowWithRenderer(const Frame& frame, const std::vector<FrameRect>& rects);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window's own, valid until it is resized
    X11FrameSender sender_;           // in place of the surface where it opens
    bool useSurface_ = false;         // the sender's image or SDL's surface, not a renderer
    bool started_ = false;
    bool finished_ = false;                                          // FinishOpening has run
    int minimumWidth_ = screenWidth, minimumHeight_ = screenHeight;  // points

    bool whole_ = true;
    Letterbox box_;
    int windowWidth_ = screenWidth, windowHeight_ = screenHeight;  // points
    int pixelWidth_ = screenWidth, pixelHeight_ = screenHeight;    // real pixels
    Uint64 refreshInterval_ = 16;
    int descriptor_ = -1;
};
