#pragma once

#include <signal.h>
#include <sys/resource.h>

// Runs `write` with the file size limit at `bytes`, so that a write fails
// part-way whoever runs the tests (root included).
template <typename Write>
bool WithFileSizeLimit(rlim_t bytes, Write write) {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
    bool written = write();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
    return written;
}
