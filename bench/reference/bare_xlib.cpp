// The least a program can do for a pointer motion on X: a 640 x 480 window
// taking only motion events that, at each one, sends a 16 x 16 square where
// the pointer is, straight from Xlib. What the window benchmark measures of
// it is the X server's and the machine's own part of a motion's way to the
// screen, which every program pays whatever its own work.
//   bare_xlib
// ORVANE_TRACE_PRESENT names a file that gets the time of every frame, once
// the X server has drawn it.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "display/present_trace.h"

namespace {

constexpr int width = 640, height = 480, square = 16;

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0,
                                        0, 0x5555FF);
    XStoreName(display, window, "bare Xlib");
    XSelectInput(display, window, PointerMotionMask | ExposureMask);
    XMapWindow(display, window);
    GC gc = XCreateGC(display, window, 0, nullptr);
    std::vector<uint32_t> white(square * square, 0xFFFFFF);
    XImage* image =
        XCreateImage(display, DefaultVisual(display, DefaultScreen(display)), 24, ZPixmap, 0,
                     reinterpret_cast<char*>(white.data()), square, square, 32, square * 4);
    PresentTrace trace;
    if (const char* path = std::getenv("ORVANE_TRACE_PRESENT")) trace.Open(path);
    bool shown = false;
    for (;;) {
        if (XPending(display) == 0) {
            pollfd server{ConnectionNumber(display), POLLIN, 0};
            poll(&server, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        int x = -1, y = -1;
        if (event.type == MotionNotify) {
            x = event.xmotion.x;
            y = event.xmotion.y;
        } else if (event.type == Expose && !shown) {
            x = y = 0;  // the first frame, which the benchmark waits for
        }
        if (x < 0) continue;
        shown = true;
        XPutImage(display, window, gc, image, 0, 0, x, y, square, square);
        XFlush(display);
        if (trace.IsOpen()) {
            XSync(display, False);
            trace.Note(true);
        }
    }
}
