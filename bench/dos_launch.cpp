// Launching a DOS program, two figures (median of seven runs, real time):
//   - the launcher's own time from the launch of a DOS entry to the
//     emulator's process running: in-process, LaunchProgram with a stand-in
//     emulator (this program again) that notes the moment it starts, beside
//     a bare fork and exec of the same stand-in;
//   - the whole launch and return of the sample BONJOUR.COM in DOSBox from a
//     click on its entry (the whole program headless, less the same script
//     without the click), against a bare `dosbox -c ... -c EXIT` of the same
//     program with the same configuration. The key BONJOUR.COM waits for
//     comes from a file through its standard input in both.
//
//   dos_launch [--program PATH] [--data DIR]

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "desktop/launch.h"
#include "display/dos_emulator.h"
#include "display/headless_host.h"
#include "display/machine.h"
#include "display/script.h"

namespace fs = std::filesystem;

namespace {

constexpr int runs = 7;
constexpr const char* stampVariable = "ORVANE_BENCH_STAMP";
const std::string comEntry = "C:\\orvane\\DOS\\BONJOUR.COM <TOUCHE.TXT";

double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// The stand-in emulator: notes when it started, in the file it is told of.
int Stamp() {
    std::ofstream(std::getenv(stampVariable)) << std::to_string(Now());
    return 0;
}

double ReadStamp(const std::string& path) {
    std::ifstream in(path);
    double value = 0;
    in >> value;
    return value;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Print(const char* name, std::vector<double> values, const char* unit, double scale) {
    std::sort(values.begin(), values.end());
    std::printf("%-50s %9.2f %9.2f %9.2f %s\n", name, values.front() * scale,
                values[values.size() / 2] * scale, values.back() * scale, unit);
}

// Wall seconds of a program run to its end, its output dropped.
double RunSeconds(const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment = {}) {
    double start = Now();
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        for (const std::string& entry : environment) putenv(strdup(entry.c_str()));
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(strdup(argument.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return Now() - start;
}

std::string MakeDrive(const std::string& work, const std::string& data) {
    std::string drive = work + "/drive";
    fs::create_directories(drive);
    fs::copy(data + "/home", drive + "/orvane", fs::copy_options::recursive);
    std::ofstream(drive + "/orvane/DOS/TOUCHE.TXT") << "x";
    std::ofstream menu(drive + "/orvane/init.cfg", std::ios::binary | std::ios::trunc);
    menu << "C:\\orvane\r\n0\r\n1\r\nBonjour\r\n"
         << comEntry << "\r\nC:\\orvane\\DOS\r\n0\r\n0\r\n";
    return drive;
}

// LaunchProgram on a headless host whose script presses a key once the
// emulator has ended; the seconds from its call to the stand-in's start.
double OwnLaunchSeconds(const std::string& drive, const std::string& self,
                        const std::string& stamp) {
    std::vector<ScriptStep> steps;
    std::string error;
    ParseScript("wait 2\nkey x\n", steps, error);
    HeadlessHost host(steps, 0);
    ResetSharedState();
    ResetMachine(&host, drive);
    ChangeDirectory("C:\\orvane");
    state.dosEmulator = self;
    state.launchCommand = comEntry;
    state.launchDir = "C:\\orvane\\DOS";
    fs::remove(stamp);
    double start = Now();
    LaunchProgram();
    return ReadStamp(stamp) - start;
}

std::string WriteScript(const std::string& path, const std::string& body) {
    std::ofstream(path) << "clock 2026-06-15 10:00:00\nwait 1\n"
                        << body << "wait 5\nkey x\nwait 0.5\n";
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "-conf") == 0 && std::getenv(stampVariable))
        return Stamp();
    std::string program = ORVANE_BINARY;
    std::string data = ORVANE_SOURCE_DIR "/data";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--program") == 0) program = argv[i + 1];
        if (std::strcmp(argv[i], "--data") == 0) data = argv[i + 1];
    }
    char pattern[] = "/tmp/orvane-dos-launch-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    std::string work = pattern;
    std::string drive = MakeDrive(work, data);
    std::string self = fs::canonical("/proc/self/exe").string();
    std::string stamp = work + "/stamp";
    setenv(stampVariable, stamp.c_str(), 1);
    std::string conf = drive + "/orvane/dosbox.conf";
    std::ofstream(conf) << DosEmulatorConfiguration();

    std::string click = WriteScript(work + "/click.txt", "click 200 16\n");
    std::string still = WriteScript(work + "/still.txt", "");
    const std::vector<std::string> dummy = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    const std::vector<std::string> bare = {"dosbox",
                                           "-conf",
                                           conf,
                                           "-c",
                                           "mount c \"" + drive + "\"",
                                           "-c",
                                           "C:",
                                           "-c",
                                           "CD \\ORVANE\\DOS",
                                           "-c",
                                           "C:\\ORVANE\\DOS\\BONJOUR.COM <TOUCHE.TXT",
                                           "-c",
                                           "EXIT"};
    const std::vector<std::string> launcher = {program, "--headless", "--drive", "C=" + drive,
                                               "--script"};

    std::vector<double> own, spawn, whole, dosbox, ratio;
    for (int run = 0; run < runs; ++run) {
        own.push_back(OwnLaunchSeconds(drive, self, stamp));
        fs::remove(stamp);
        double start = Now();
        RunSeconds({self, "-conf"});
        spawn.push_back(ReadStamp(stamp) - start);

        std::vector<std::string> withClick = launcher, without = launcher;
        withClick.push_back(click);
        without.push_back(still);
        double launched = RunSeconds(withClick) - RunSeconds(without);
        double reference = RunSeconds(bare, dummy);
        whole.push_back(launched);
        dosbox.push_back(reference);
        ratio.push_back(launched / reference);
    }
    std::printf("%-50s %9s %9s %9s\n", "figure", "min", "median", "max");
    Print("launch of a DOS entry to the emulator started", own, "ms", 1e3);
    Print("  bare fork and exec of the same stand-in", spawn, "ms", 1e3);
    Print("click to return of BONJOUR.COM in DOSBox", whole, "ms", 1e3);
    Print("bare dosbox -c ... -c EXIT of BONJOUR.COM", dosbox, "ms", 1e3);
    Print("  ratio launcher / bare", ratio, "x", 1);
    fs::remove_all(work);
    return Median(ratio) > 0 ? 0 : 1;
}
