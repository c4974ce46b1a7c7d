#include "display/x11_frame_sender.h"

#if ORVANE_X11_SHM

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

struct X11FrameSender::Connection {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
};

struct X11FrameSender::Image {
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    unsigned long lastSent = 0;  // the request that last sent it; 0 before any
};

namespace {

bool attachRefused = false;

int NoteRefusal(Display*, XErrorEvent*) {
    attachRefused = true;
    return 0;
}

// Memory is shared only with a server on this machine.
bool IsLocal(const char* name) {
    return name && (name[0] == ':' || std::strncmp(name, "unix:", 5) == 0);
}

bool TakesXrgb(const XImage* image) {
    return image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
           image->green_mask == 0xFF00 && image->blue_mask == 0xFF && image->byte_order == LSBFirst;
}

// The server attaches the segment, or says it cannot (a sandbox, another
// user), which SDL's own handler must not take as fatal.
bool Attach(Display* display, XShmSegmentInfo& segment) {
    XSync(display, False);
    attachRefused = false;
    auto* previous = XSetErrorHandler(NoteRefusal);
    XShmAttach(display, &segment);
    XSync(display, False);
    XSetErrorHandler(previous);
    return !attachRefused;
}

}  // namespace

X11FrameSender::X11FrameSender() = default;

X11FrameSender::~X11FrameSender() { Close(); }

bool X11FrameSender::Open(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    if (!IsLocal(DisplayString(display)) || !XShmQueryExtension(display)) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return false;
    x11_ = std::make_unique<Connection>();
    x11_->display = display;
    x11_->window = info.info.x11.window;
    x11_->visual = attributes.visual;
    x11_->depth = attributes.depth;
    x11_->gc = XCreateGC(display, x11_->window, 0, nullptr);
    if (Resize(width, height)) return true;
    Close();
    return false;
}

bool X11FrameSender::Resize(int width, int height) {
    Release();
    if (!x11_ || width <= 0 || height <= 0) return false;
    auto made = std::make_unique<Image>();
    XShmSegmentInfo& segment = made->segment;
    XImage* image = XShmCreateImage(x11_->display, x11_->visual, unsigned(x11_->depth), ZPixmap,
                                    nullptr, &segment, unsigned(width), unsigned(height));
    if (!image) return false;
    made->image = image;
    segment.shmid = -1;
    segment.shmaddr = reinterpret_cast<char*>(-1);
    if (TakesXrgb(image))
        segment.shmid =
            shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * unsigned(height), IPC_CREAT | 0600);
    if (segment.shmid >= 0) segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    bool attached =
        segment.shmaddr != reinterpret_cast<char*>(-1) && Attach(x11_->display, segment);
    // The segment goes once both sides have let it go.
    if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment.shmaddr);
        XDestroyImage(image);
        return false;
    }
    image->data = segment.shmaddr;
    image_ = std::move(made);
    return true;
}

void X11FrameSender::Release() {
    if (!image_) return;
    XShmDetach(x11_->display, &image_->segment);
    XSync(x11_->display, False);
    shmdt(image_->segment.shmaddr);
    image_->image->data = nullptr;
    XDestroyImage(image_->image);
    image_.reset();
}

void X11FrameSender::Close() {
    Release();
    if (x11_ && x11_->gc) XFreeGC(x11_->display, x11_->gc);
    x11_.reset();
}

// Every event carries the number of the last request the server had done
// when it sent it: while the pointer moves, the last image sent has long
// been read; otherwise one round trip makes sure.
uint32_t* X11FrameSender::Pixels() {
    if (image_->lastSent != 0 && XLastKnownRequestProcessed(x11_->display) < image_->lastSent)
        XSync(x11_->display, False);
    return reinterpret_cast<uint32_t*>(image_->image->data);
}

int X11FrameSender::Pitch() const { return image_->image->bytes_per_line; }

int X11FrameSender::Width() const { return image_->image->width; }

int X11FrameSender::Height() const { return image_->image->height; }

void X11FrameSender::Send(const SDL_Rect* rects, int count) {
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rects[i];
        image_->lastSent = NextRequest(x11_->display);
        XShmPutImage(x11_->display, x11_->window, x11_->gc, image_->image, r.x, r.y, r.x, r.y,
                     unsigned(r.w), unsigned(r.h), False);
    }
    XFlush(x11_->display);
}

// One round trip: the server has done every request sent before it.
void X11FrameSender::WaitUntilDrawn() {
    if (x11_) XSync(x11_->display, False);
}

#else  // built without the X11 libraries: SDL's window surface always serves

struct X11FrameSender::Connection {};
struct X11FrameSender::Image {};
X11FrameSender::X11FrameSender() = default;
X11FrameSender::~X11FrameSender() = default;
bool X11FrameSender::Open(SDL_Window*, int, int) { return false; }
bool X11FrameSender::Resize(int, int) { return false; }
void X11FrameSender::Close() {}
uint32_t* X11FrameSender::Pixels() { return nullptr; }
int X11FrameSender::Pitch() const { return 0; }
int X11FrameSender::Width() const { return 0; }
int X11FrameSender::Height() const { return 0; }
void X11FrameSender::Send(const SDL_Rect*, int) {}
void X11FrameSender::WaitUntilDrawn() {}

#endif
