// Run by hand: the time from asking for a program to its start, in the
// launcher's own process: the terminal, the session and its keeper, the
// program's exec (a static program that notes when it began). The window's
// share (the click reaching the launcher) is measured by terminal_window.
//
//   terminal_start [--rounds N]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "display/host.h"
#include "display/machine.h"
#include "display/platform.h"

namespace fs = std::filesystem;

namespace {}  // namespace

int main(int argc, char** argv) {
    int rounds = 50;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::atoi(argv[i + 1]);
    }
    QuietHost host;
    ResetMachine(&host, "/");
    SetTextMode();
    std::string stamp = (fs::temp_directory_path() / "orvane-start-stamp").string();
    std::vector<double> direct, shell;
    for (int round = 0; round < rounds; ++round) {
        for (bool throughShell : {false, true}) {
            double asked = WallSeconds();
            if (throughShell) {
                RunCommandLine(std::string("'") + STAMP_TIME + "' '" + stamp + "'");
            } else {
                RunProgram({STAMP_TIME, stamp});
            }
            double started = 0;
            std::ifstream(stamp) >> started;
            (throughShell ? shell : direct).push_back((started - asked) * 1000);
        }
    }
    fs::remove(stamp);
    std::sort(direct.begin(), direct.end());
    std::sort(shell.begin(), shell.end());
    std::printf("asked to started, median of %d: %.2f ms as an argv, %.2f ms through /bin/sh\n",
                rounds, direct[direct.size() / 2], shell[shell.size() / 2]);
    return 0;
}
