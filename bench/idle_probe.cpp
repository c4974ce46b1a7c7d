// A stand-in for an idle main loop, for the idle-CPU measurement while the
// desktop is not there to measure: the window in graphics mode with the
// arrow pointer shown, polled the way a pass of buttons polls the mouse.

#include <cstdio>
#include <string>

#include "display/host_choice.h"
#include "display/machine.h"
#include "display/platform.h"
#include "display/rom_font.h"
#include "widgets/pointer.h"

int main() {
    std::string error;
    if (!LoadRomFont(defaultRomFontPath, error)) std::fprintf(stderr, "idle_probe: %s\n", error.c_str());
    HostOptions options;
    options.window.scale = 1;
    std::unique_ptr<Host> host = MakeHost(options, error);
    if (!host) {
        std::fprintf(stderr, "idle_probe: %s\n", error.c_str());
        return 2;
    }
    ResetMachine(host.get(), "/tmp");
    SetGraphicsMode();
    FillBox(0, 0, 639, 479, 3);
    MouseReset();
    SetPointerShape(1);
    Pc().onClose = [] { EndProgram(0); };
    try {
        for (;;) {
            int left = 0, right = 0, x = 0, y = 0;
            MouseShow();
            for (int button = 0; button < 40; ++button) MouseStatus(left, right, x, y);
            TimeOfDay();
        }
    } catch (const ProgramEnded& ended) {
        return ended.status;
    }
}
