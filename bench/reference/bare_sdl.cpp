// The bare SDL2 programs the window host is measured against: a 640 x 480
// window on the same presentation path as the launcher's (SDL's 2D window
// surface, without OpenGL), or with `default-path` on whatever SDL picks by
// itself (where Mesa is installed, its window surface drawn through
// software OpenGL).
//   bare_sdl idle [default-path]    waits on events with a 100 ms timeout,
//                                   draws nothing
//   bare_sdl motion [default-path]  on every batch of events draws a pointer
//                                   into the frame and presents the whole
//                                   640 x 480 frame
// ORVANE_TRACE_PRESENT names a file that gets the time of every present.

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/present_trace.h"

namespace {

constexpr int width = 640, height = 480;

void Present(SDL_Window* window, const std::vector<uint32_t>& frame, PresentTrace& trace) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    SDL_LockSurface(surface);
    for (int y = 0; y < height && y < surface->h; ++y) {
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + size_t(y) * surface->pitch,
                    &frame[size_t(y) * width], width * 4);
    }
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window);
    trace.Note(true);
}

void DrawPointer(std::vector<uint32_t>& frame, int x, int y) {
    std::fill(frame.begin(), frame.end(), 0xFF5555FFu);
    for (int dy = 0; dy < 16; ++dy) {
        for (int dx = 0; dx <= dy && dx < 10; ++dx) {
            if (x + dx < width && y + dy < height) frame[size_t(y + dy) * width + x + dx] = ~0u;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool motion = argc > 1 && std::strcmp(argv[1], "motion") == 0;
    bool defaultPath = argc > 2 && std::strcmp(argv[2], "default-path") == 0;
    if (!defaultPath) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    const char* title = defaultPath ? "bare SDL, default path" : "bare SDL";
    SDL_Window* window =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (!window) return 1;
    PresentTrace trace;
    if (const char* path = std::getenv("ORVANE_TRACE_PRESENT")) trace.Open(path);
    std::vector<uint32_t> frame(size_t(width) * height);
    DrawPointer(frame, 0, 0);
    Present(window, frame, trace);
    for (;;) {
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, 100)) continue;
        bool quit = false;
        int x = -1, y = -1;
        do {
            if (event.type == SDL_QUIT) quit = true;
            if (event.type == SDL_MOUSEMOTION) {
                x = event.motion.x;
                y = event.motion.y;
            }
        } while (SDL_PollEvent(&event));
        if (quit) break;
        if (motion && x >= 0) {
            DrawPointer(frame, x, y);
            Present(window, frame, trace);
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
