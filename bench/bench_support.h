#pragma once

// What the benchmarks that run programs share: the wall clock, a sleep,
// starting a program quietly; the terminal's input-less host is
// display/quiet_host.h.

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "display/quiet_host.h"

inline double WallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

inline void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Starts args[0] from PATH with the settings added to its environment and
// its standard output (and, when asked, its errors) thrown away.
inline pid_t Spawn(const std::vector<std::string>& args,
                   const std::vector<std::string>& environment, bool quietErrors = false) {
    pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& setting : environment) putenv(strdup(setting.c_str()));
        if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
        if (quietErrors && !std::freopen("/dev/null", "w", stderr)) _exit(127);
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}
