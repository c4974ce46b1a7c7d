#pragma once

// A host that shows nothing, sounds nothing and gives no input, its clock
// standing at 0: for code that drives the machine without any screen, such
// as the benchmarks and the fuzz targets.

#include "display/host.h"

class QuietHost : public Host {
public:
    void Poll(Machine&) noexcept override {}
    double Now() noexcept override { return 0; }
    void Present(const Machine&) noexcept override {}
    void Tone(int) noexcept override {}
    void BeginCommand() noexcept override {}
    void EndCommand() noexcept override {}
    void Shutdown(const Machine&, int) noexcept override {}
};
