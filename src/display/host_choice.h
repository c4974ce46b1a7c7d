#pragma once

// The one place that decides which host the emulated PC runs on.

#include <memory>
#include <string>

#include "display/host.h"
#include "display/sdl_host.h"

struct HostOptions {
    bool headless = false;
    std::string scriptPath;  // headless only; "-" reads standard input, empty: no script
    WindowOptions window;
};

// The headless host with its script parsed, or the window; nullptr with
// `error` naming the script line, or why the window could not open.
std::unique_ptr<Host> MakeHost(const HostOptions& options, std::string& error);
