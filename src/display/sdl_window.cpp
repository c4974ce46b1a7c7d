/*
 * Opens the window and shows the emulated frame in it, through a sender's pixel buffer, SDL's
 * window surface or a renderer with a texture. Open picks the way and must succeed before the
 * window is used; FinishOpening completes the setup once. Show draws the changed rectangles, or
 * measures the window and draws everything while whole_ is set. The box measured there places the
 * picture and also converts mouse positions between window points and frame pixels.
 */
#include "display/sdl_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "display/compose_cache.h"

// The display connection (Xlib) for EventDescriptor; after the rest, as its
// macros would touch them.
#include <SDL_syswm.h>
#include <poll.h>

namespace {

constexpr uint32_t black = 0xFF000000u;

// A variable set to an empty string counts as not set.
bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// SDL falls back to drivers that show nothing rather than fail.
bool ShowsNothing(const char* driver) {
    return !driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
}

const char* const noDisplay =
    "no display to open a window on; run with --headless to use the launcher without one";

bool HasGpu() {
    std::error_code error;
    // Linux names its render nodes renderD and a number, such as renderD128. With the error code
    // given, a missing /dev/dri yields an empty loop instead of an exception, and so no GPU.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
}

// SDL's 2D window surface unless a GPU draws or the user chose otherwise
// through SDL's own settings.
bool PreferSurface() {
    // The framebuffer hint wins over the render driver hint, and the GPU is looked for only when
    // neither is set. SDL_GetHint also sees environment variables, which is how a user's choice
    // gets here. It must be read before ChoosePresentation sets the same hint itself.
    if (SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
        return !SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE);
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver) return SDL_strcmp(driver, "software") == 0;
    return !HasGpu();
}

// Frame pixels are copied into the surface without conversion, so only this channel layout will
// do.
bool IsXrgb(const SDL_PixelFormat* format) {
    return format->BytesPerPixel == 4 && format->Rmask == 0xFF0000 && format->Gmask == 0xFF00 &&
           format->Bmask == 0xFF;
}

// Rounds down where C++ rounds toward zero, for b above 0: -1 by 3 gives -1, not 0. A point just
// left of or above the picture is thus not taken for its first column or row.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// One row of frame pixels, each repeated `scale` times, into a surface row,
// clipped to the surface's width.
void ScaleRow(const uint32_t* source, int count, int scale, int destX, int width, uint32_t* row) {
    if (scale == 1) {
        // Cuts what lies left of the surface, then what lies right of it: 80 pixels at -10 on a
        // width of 60 skip 10 and copy 60. A row wholly outside gives n of 0 or less.
        int skip = std::max(0, -destX);
        int n = std::min(count - skip, width - (destX + skip));
        if (n > 0) std::memcpy(row + destX + skip, source + skip, size_t(n) * 4);
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Each pixel's run is clipped by itself: at scale 3 and destX -4, pixel 0 has no columns
        // left and pixel 1 keeps columns 0 and 1.
        int from = std::max(0, destX + i * scale), to = std::min(width, destX + (i + 1) * scale);
        for (int x = from; x < to; ++x) row[x] = source[i];
    }
}

}  // namespace

bool SdlWindow::Open(const WindowOptions& options, std::string& error) {
    // SDL_VIDEODRIVER alone is enough to go on, since it names a driver outright; one that shows
    // nothing is still turned down after SDL_Init.
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("SDL_VIDEODRIVER")) {
        error = noDisplay;
        return false;
    }
    // The click that brings the window to the front also reaches the program as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    ComposeCacheWhileOpening composeCache;  // SDL opens the input method now
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open the window: ") + SDL_GetError() + "; run with --headless";
        return false;
    }
    // From here on Close has something to undo, even when a later step of Open fails; before this
    // it returns at once.
    started_ = true;
    if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
        error = noDisplay;
        return false;
    }
    if (!CreateWindow(options, error) || !ChoosePresentation(error)) return false;
    SDL_DisplayMode mode{};
    // Milliseconds per refresh, rounded down: 60 Hz gives 16. The lower bound keeps it from
    // reaching 0 at rates above 1000, and an unknown rate leaves the member as it was.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        refreshInterval_ = std::max(1, 1000 / mode.refresh_rate);
    // Needs the presentation already chosen, because the pixel size is read from whichever way is
    // in use.
    UpdateGeometry();
    descriptor_ = FindEventDescriptor();
    return true;
}

// The size is counted in real pixels: on a display whose points are larger
// than its pixels, the window is made as many points smaller.
bool SdlWindow::CreateWindow(const WindowOptions& options, std::string& error) {
    // Starts at the size of the frame, which stays in force if SDL cannot tell the usable bounds.
    SDL_Rect usable{0, 0, screenWidth, screenHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    int scale = FirstScale(options.scale, usable.w, usable.h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("Vyr Orvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               screenWidth * scale, screenHeight * scale, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    // The ratio of pixels to points can only be measured on an existing window, so the window is
    // first made as if both were equal and corrected below.
    int points = 0, pixels = 0, ignored = 0;
    SDL_GetWindowSize(window_, &points, &ignored);
    SDL_GetWindowSizeInPixels(window_, &pixels, &ignored);
    double ratio = points > 0 && pixels > points ? double(pixels) / points : 1.0;
    // The fewest points that hold the frame at scale 1, rounded up so that no pixel is lost;
    // FinishOpening applies them.
    minimumWidth_ = int(std::ceil(screenWidth / ratio));
    minimumHeight_ = int(std::ceil(screenHeight / ratio));
    if (ratio > 1.0) {
        // The scale is chosen again in pixels: at a ratio of 1.5, 1280 usable points are 1920
        // pixels. The resulting size is divided back into points, as SDL_SetWindowSize expects,
        // and the window centered anew for its changed size.
        scale = FirstScale(options.scale, int(usable.w * ratio), int(usable.h * ratio));
        SDL_SetWindowSize(window_, int(std::ceil(screenWidth * scale / ratio)),
                          int(std::ceil(screenHeight * scale / ratio)));
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    return true;
}

void SdlWindow::FinishOpening() {
    if (finished_) return;
    finished_ = true;
    SDL_SetWindowMinimumSize(window_, minimumWidth_, minimumHeight_);
    SDL_ShowCursor(SDL_DISABLE);
}

bool SdlWindow::ChoosePresentation(std::string& error) {
    if (PreferSurface()) {
        // Without this SDL would draw the window surface through OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // The sender is tried first, at the window's size in pixels; SDL's own surface is asked
        // for only if the sender does not open.
        int width = 0, height = 0;
        SDL_GetWindowSizeInPixels(window_, &width, &height);
        useSurface_ = sender_.Open(window_, width, height);
        if (useSurface_) return true;
        surface_ = SDL_GetWindowSurface(window_);
        useSurface_ = surface_ && IsXrgb(surface_->format);
        if (useSurface_) return true;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) {
        // Has the size of the frame, not of the window: the scaling is left to the copy in
        // ShowWithRenderer, so a resize does not need a new texture.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, screenWidth, screenHeight);
    }
    // The texture is also null when no renderer could be made, so this one test covers both
    // failures.
    if (!texture_) error = std::string("cannot open the window: ") + SDL_GetError();
    return texture_ != nullptr;
}

void SdlWindow::Close() {
    if (!started_) return;
    started_ = false;
    // What was built on the window goes before it: the sender, the texture, then the renderer that
    // owns the texture. The surface belongs to the window, so its pointer is only dropped.
    sender_.Close();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    surface_ = nullptr;
    window_ = nullptr;
    descriptor_ = -1;
    SDL_Quit();
}

void SdlWindow::UpdateGeometry() {
    // Measured in points, the unit of SDL's mouse positions; everything below is in pixels.
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    if (sender_.IsOpen()) {
        int width = 0, height = 0;
        SDL_GetWindowSizeInPixels(window_, &width, &height);
        if (width != sender_.Width() || height != sender_.Height()) sender_.Resize(width, height);
    }
    // Asked again because the sender may no longer be open after Resize; the window surface then
    // takes over, as useSurface_ is already true.
    if (sender_.IsOpen()) {
        pixelWidth_ = sender_.Width();
        pixelHeight_ = sender_.Height();
    } else if (useSurface_) {
        // SDL's surface becomes invalid when the window is resized, so an older pointer must not
        // be reused.
        surface_ = SDL_GetWindowSurface(window_);
        pixelWidth_ = surface_ ? surface_->w : windowWidth_;
        pixelHeight_ = surface_ ? surface_->h : windowHeight_;
    } else {
        SDL_GetRendererOutputSize(renderer_, &pixelWidth_, &pixelHeight_);
    }
    box_ = FitFrame(pixelWidth_, pixelHeight_);
}

void SdlWindow::Show(const Frame& frame, const std::vector<FrameRect>& changed) {
    std::vector<FrameRect> rects = changed;
    // A new size or position of the picture moves every pixel, so the list of changes is replaced
    // by the whole frame.
    if (whole_) {
        UpdateGeometry();
        rects = {{0, 0, screenWidth, screenHeight}};
    }
    if (rects.empty()) return;
    if (sender_.IsOpen()) {
        ShowThroughSender(frame, rects);
    } else if (useSurface_) {
        ShowOnSurface(frame, rects);
    } else {
        ShowWithRenderer(frame, rects);
    }
    // Cleared last, because the drawing below Show still reads it to decide on the border and on
    // what to send.
    whole_ = false;
}

// The rectangles scaled into the window's pixels, the border blackened
// with the whole frame; the window's rectangles to send.
std::vector<SDL_Rect> SdlWindow::Draw(const WindowPixels& target, const Frame& frame,
                                      const std::vector<FrameRect>& rects) const {
    // Only a window larger than the frame has a border to blacken.
    bool covered = box_.left == 0 && box_.top == 0 && screenWidth * box_.scale == target.width &&
                   screenHeight * box_.scale == target.height;
    // When the picture fills the target exactly, the fill is left out, since every pixel is about
    // to be overwritten.
    if (whole_ && !covered) {
        for (int y = 0; y < target.height; ++y) std::fill_n(target.Row(y), target.width, black);
    }
    std::vector<SDL_Rect> sent;
    const int scale = box_.scale;
    for (const FrameRect& rect : rects) {
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            const uint32_t* source = &frame[size_t(y) * screenWidth + rect.x];
            for (int copy = 0; copy < scale; ++copy) {
                // Frame row 5 at scale 3 with the box at 10 fills rows 25, 26 and 27. Rows outside
                // the target are skipped, which happens when the window is smaller than the
                // picture.
                int destY = box_.top + y * scale + copy;
                if (destY < 0 || destY >= target.height) continue;
                ScaleRow(source, rect.width, scale, box_.left + rect.x * scale, target.width,
                         target.Row(destY));
            }
        }
        SDL_Rect scaled{box_.left + rect.x * scale, box_.top + rect.y * scale, rect.width * scale,
                        rect.height * scale};
        SDL_Rect whole{0, 0, target.width, target.height}, clipped{};
        // Clipped to the target, so that no rectangle reaches past its pixels; one that lies
        // wholly outside is dropped.
        if (SDL_IntersectRect(&scaled, &whole, &clipped)) sent.push_back(clipped);
    }
    // One rectangle for everything, as the blackened border lies outside the scaled ones.
    if (whole_) sent = {SDL_Rect{0, 0, target.width, target.height}};
    return sent;
}

void SdlWindow::ShowThroughSender(const Frame& frame, const std::vector<FrameRect>& rects) {
    WindowPixels target{reinterpret_cast<uint8_t*>(sender_.Pixels()), sender_.Pitch(),
                        sender_.Width(), sender_.Height()};
    std::vector<SDL_Rect> sent = Draw(target, frame, rects);
    sender_.Send(sent.data(), int(sent.size()));
}

void SdlWindow::ShowOnSurface(const Frame& frame, const std::vector<FrameRect>& rects) {
    if (!surface_) return;
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
    WindowPixels target{static_cast<uint8_t*>(surface_->pixels), surface_->pitch, surface_->w,
                        surface_->h};
    std::vector<SDL_Rect> sent = Draw(target, frame, rects);
    // The surface has to be unlocked before SDL copies it to the window.
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    if (whole_) {
        SDL_UpdateWindowSurface(window_);
    } else if (!sent.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, sent.data(), int(sent.size()));
    }
}

// A renderer's back buffer is lost at each present, so the whole frame is
// copied every time; only the texture is updated in parts.
void SdlWindow::ShowWithRenderer(const Frame& frame, const std::vector<FrameRect>& rects) {
    for (const FrameRect& rect : rects) {
        SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
        // The pitch is that of a full frame row in bytes, not of the rectangle, so that each next
        // row starts directly below the last.
        SDL_UpdateTexture(texture_, &area, &frame[size_t(rect.y) * screenWidth + rect.x],
                          screenWidth * 4);
    }
    SDL_Rect target{box_.left, box_.top, screenWidth * box_.scale, screenHeight * box_.scale};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::FullScreen() const {
    // SDL's desktop full screen flag contains this bit, so the test holds for both kinds of full
    // screen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetFullScreen(bool on) {
    if (on == FullScreen()) return;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // The next Show then measures the window again and paints its border.
    whole_ = true;
}

void SdlWindow::WindowToFrame(int x, int y, int& frameX, int& frameY) const {
    // Goes from points to pixels, then into the box: x 100 in a window of 640 points and 1280
    // pixels is pixel 200, and with the box at 20 and scale 2 frame column 90. The product is
    // taken in 64 bits against overflow. Positions beside the picture come out negative or past
    // its edge, as nothing is clamped here.
    int pixelX = windowWidth_ > 0 ? int(int64_t(x) * pixelWidth_ / windowWidth_) : x;
    int pixelY = windowHeight_ > 0 ? int(int64_t(y) * pixelHeight_ / windowHeight_) : y;
    frameX = FloorDiv(pixelX - box_.left, box_.scale);
    frameY = FloorDiv(pixelY - box_.top, box_.scale);
}

// Aiming at the middle leaves room for rounding, so that WindowToFrame finds the same pixel again:
// column 5 at scale 4 is pixel 22, or point 11 at two pixels a point, and comes back as 22 / 4 =
// 5.
void SdlWindow::FrameToWindow(int frameX, int frameY, int& x, int& y) const {
    // The middle of the frame pixel, back in points.
    int pixelX = box_.left + frameX * box_.scale + box_.scale / 2;
    int pixelY = box_.top + frameY * box_.scale + box_.scale / 2;
    x = pixelWidth_ > 0 ? int(int64_t(pixelX) * windowWidth_ / pixelWidth_) : pixelX;
    y = pixelHeight_ > 0 ? int(int64_t(pixelY) * windowHeight_ / pixelHeight_) : pixelY;
}

// On a display connection the wait is on its descriptor: SDL's own wait
// has the server send the program an event to wake it, a round trip for
// every batch of events. What earlier replies brought along sits in the
// queue, not on the socket: it is fetched first.
void SdlWindow::WaitForEvents(int timeout) {
    if (descriptor_ < 0) {
        // With no event to fill in, SDL leaves what arrived in its queue for the caller to fetch.
        SDL_WaitEventTimeout(nullptr, timeout);
        return;
    }
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    pollfd display{descriptor_, POLLIN, 0};
    // Pumping moves what arrived into SDL's queue. After a timeout or an interrupted wait nothing
    // is read, so the caller must be ready to find no event.
    if (poll(&display, 1, timeout) > 0) SDL_PumpEvents();
}

int SdlWindow::FindEventDescriptor() const {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version and fails unless it is filled in beforehand.
    SDL_VERSION(&info.version);
    if (window_ && SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11)
        return ConnectionNumber(info.info.x11.display);
#endif
    // Any other display system ends here, and WaitForEvents then uses SDL's own wait.
    return -1;
}
