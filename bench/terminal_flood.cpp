// Run by hand: 10 MB of mixed text and escape sequences printed by a program
// (cat of a file) onto the launcher's terminal, against the same bytes fed
// to a bare libvterm instance (its screen layer, nothing drawn), in the same
// run. Goal: the launcher's time at most 1.5 times the bare time.
//
//   terminal_flood [--megabytes N] [--rounds N]

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "display/host.h"
#include "display/machine.h"
#include "display/platform.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Lines of words in changing colours, accents, box drawing, cursor moves
// and line erasing, as a busy full-screen program or a log in colour gives.
std::string MixedOutput(size_t bytes) {
    const char* pieces[] = {
        "\x1b[1;33mavertissement\x1b[0m ",
        "caf\xc3\xa9 cr\xc3\xa8me ",
        "\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90 ",
        "\x1b[38;5;208morange\x1b[39m ",
        "\x1b[44m bleu \x1b[49m ",
        "texte ordinaire ",
        "\x1b[38;2;10;200;30mvert\x1b[0m ",
        "\x1b[K",
        "\x1b[12;30H\x1b[7minverse\x1b[27m ",
    };
    std::string out;
    out.reserve(bytes + 256);
    unsigned seed = 12345;
    size_t column = 0;
    while (out.size() < bytes) {
        seed = seed * 1103515245 + 12345;
        const char* piece = pieces[(seed >> 16) % (sizeof pieces / sizeof *pieces)];
        out += piece;
        column += std::strlen(piece);
        if (column > 70) {
            out += "\r\n";
            column = 0;
        }
    }
    return out;
}

double BareLibvterm(const std::string& bytes) {
    auto start = Clock::now();
    VTerm* vt = vterm_new(25, 80);
    vterm_set_utf8(vt, 1);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);
    for (size_t at = 0; at < bytes.size(); at += 16384) {
        vterm_input_write(vt, bytes.data() + at, std::min<size_t>(16384, bytes.size() - at));
    }
    vterm_free(vt);
    return SecondsSince(start);
}

// The floor set by the kernel: the same bytes through a pseudo-terminal,
// read and thrown away.
double PseudoTerminalAlone(const std::string& file) {
    auto start = Clock::now();
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        execlp("cat", "cat", file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    char chunk[65536];
    while (read(master, chunk, sizeof chunk) > 0) {
    }
    close(master);
    waitpid(pid, nullptr, 0);
    return SecondsSince(start);
}

double ThroughTheLauncher(const std::string& file) {
    QuietHost host;
    ResetMachine(&host, "/");
    SetTextMode();
    auto start = Clock::now();
    RunCommandLine("cat '" + file + "'");
    return SecondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    size_t megabytes = 10;
    int rounds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--megabytes") == 0)
            megabytes = std::strtoul(argv[i + 1], nullptr, 10);
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::atoi(argv[i + 1]);
    }
    std::string bytes = MixedOutput(megabytes << 20);
    fs::path file = fs::temp_directory_path() / ("orvane-flood-" + std::to_string(getpid()));
    std::ofstream(file, std::ios::binary) << bytes;

    std::vector<double> bare, floor, launcher;
    for (int round = 0; round < rounds; ++round) {
        bare.push_back(BareLibvterm(bytes));
        floor.push_back(PseudoTerminalAlone(file.string()));
        launcher.push_back(ThroughTheLauncher(file.string()));
    }
    fs::remove(file);
    double bestBare = *std::min_element(bare.begin(), bare.end());
    double bestLauncher = *std::min_element(launcher.begin(), launcher.end());
    std::printf("%zu MB of mixed output, best of %d rounds\n", megabytes, rounds);
    std::printf("bare libvterm:            %.3f s\n", bestBare);
    std::printf("a pseudo-terminal alone:  %.3f s\n",
                *std::min_element(floor.begin(), floor.end()));
    std::printf("on the launcher's screen: %.3f s\n", bestLauncher);
    std::printf("ratio: %.2f (goal: at most 1.5)\n", bestLauncher / bestBare);
    return 0;
}
