#pragma once

// The host for people: an SDL2 window showing the emulated screen, the
// keyboard and mouse fed into the BIOS and the mouse driver, and the speaker
// played as a square wave. Nothing of SDL crosses this header.

#include <memory>
#include <string>

#include "display/host.h"

struct WindowOptions {
    int scale = 0;  // 0: the largest integer scale that fits the display
    bool fullscreen = false;
};

// The window, or nullptr with `error` saying why it could not be opened.
std::unique_ptr<Host> OpenSdlHost(const WindowOptions& options, std::string& error);
