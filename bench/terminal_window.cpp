// Run by hand: the launcher in its window under Xvfb runs a program that
// notes when it started and then waits for a line. Measured:
//   - the release of the click on the entry to the program's start (goal:
//     at most 6 ms),
//   - the CPU the launcher uses over 10 s while the program waits for input
//     (goal: the main screen's idle, bare SDL plus 0.5 % of a core),
//   - a key typed to the frame that shows the program's echo (goal: one
//     display refresh), read from the ORVANE_TRACE_PRESENT trace.
// xdotool starts a process for every action; its own time, measured apart,
// is included in the first and the last figure.
//
//   terminal_window [--seconds N] [--samples N]

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"

namespace fs = std::filesystem;

namespace {

double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::vector<std::string> values;
    for (std::string value; fields >> value;) values.push_back(value);
    if (values.size() < 13) return -1;
    return (std::stod(values[11]) + std::stod(values[12])) / sysconf(_SC_CLK_TCK);
}

// The trace has a line a present: its time, then the mode's letter.
std::vector<double> TraceTimes(const std::string& path) {
    std::vector<double> times;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) times.push_back(std::atof(line.c_str()));
    return times;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::string display;

void XDo(const std::string& arguments) {
    std::string line = "DISPLAY=" + display + " xdotool " + arguments + " >/dev/null 2>&1";
    if (std::system(line.c_str()) != 0)
        std::fprintf(stderr, "xdotool %s failed\n", arguments.c_str());
}

std::string Capture(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[256];
        while (fgets(chunk, sizeof chunk, pipe)) output += chunk;
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
    return output;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A drive with one entry in the main menu, at the first item place.
std::string MakeDrive(const std::string& work, const std::string& command) {
    std::string home = work + "/drive/orvane";
    fs::create_directories(home);
    for (const auto& file : fs::directory_iterator(std::string(ORVANE_SOURCE_DIR) + "/data/home")) {
        if (file.is_regular_file())
            fs::copy_file(file.path(), home + "/" + file.path().filename().string());
    }
    WriteFile(home + "/init.cfg",
              "C:\\orvane\r\n0\r\n1\r\nTemps\r\n" + command + "\r\n\r\n0\r\n0\r\n");
    WriteFile(home + "/Libre.mnu", "0\r\n");
    WriteFile(home + "/Recent.cfg", "0\r\n");
    return work + "/drive";
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    int samples = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--samples") == 0) samples = std::atoi(argv[i + 1]);
    }
    std::string work = fs::temp_directory_path() / ("orvane-term-" + std::to_string(getpid()));
    std::string started = work + "/started.txt";
    fs::create_directories(work);
    std::string drive =
        MakeDrive(work, std::string("'") + STAMP_TIME + "' '" + started + "'; IFS= read -r ligne");
    std::string trace = work + "/presents.txt";

    int displayNumber = 140 + getpid() % 50;
    display = ":" + std::to_string(displayNumber);
    pid_t xvfb = Spawn({"Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
    for (int i = 0; i < 100 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(displayNumber)); ++i)
        Sleep(0.05);
    pid_t orvane = Spawn({ORVANE_BINARY, "--drive", "C=" + drive, "--scale", "1"},
                         {"DISPLAY=" + display, "ORVANE_TRACE_PRESENT=" + trace});
    std::string window =
        Capture("DISPLAY=" + display + " xdotool search --sync --name 'Vyr Orvane' | head -1");
    Sleep(3);

    std::vector<double> xdotoolOwn;
    for (int i = 0; i < 10; ++i) {
        double before = WallSeconds();
        XDo("getmouselocation");
        xdotoolOwn.push_back((WallSeconds() - before) * 1000);
    }
    XDo("mousemove --window " + window + " 200 16");  // the first item of the main menu
    Sleep(0.8);
    XDo("mousedown 1");
    Sleep(0.3);
    double releasedAt = WallSeconds();
    XDo("mouseup 1");
    for (int i = 0; i < 500 && !fs::exists(started); ++i) Sleep(0.01);
    std::ifstream startedFile(started);
    double startedAt = 0;
    startedFile >> startedAt;
    std::printf("xdotool's own run: median %.1f ms\n", Median(xdotoolOwn));
    std::printf("click released to program started: %.1f ms, xdotool included (goal: 6 ms)\n",
                (startedAt - releasedAt) * 1000);

    Sleep(3);
    double cpuBefore = CpuSeconds(orvane);
    Sleep(seconds);
    std::printf("CPU while the program waits for input: %.3f %% of one core over %.0f s\n",
                (CpuSeconds(orvane) - cpuBefore) / seconds * 100, seconds);

    std::vector<double> latencies;
    for (int sample = 0; sample < samples; ++sample) {
        size_t presentsBefore = TraceTimes(trace).size();
        double typedAt = WallSeconds();
        XDo("type --window " + window + " a");
        for (int wait = 0; wait < 400; ++wait) {
            std::vector<double> presents = TraceTimes(trace);
            if (presents.size() > presentsBefore) {
                latencies.push_back((presents[presentsBefore] - typedAt) * 1000);
                break;
            }
            Sleep(0.001);
        }
        Sleep(0.3);
    }
    if (!latencies.empty()) {
        std::printf(
            "key to echo drawn: median %.1f ms, worst %.1f ms over %zu keys, xdotool "
            "included (goal: one refresh)\n",
            Median(latencies), *std::max_element(latencies.begin(), latencies.end()),
            latencies.size());
    }
    int status = 0;
    kill(orvane, SIGTERM);
    waitpid(orvane, &status, 0);
    kill(xvfb, SIGTERM);
    waitpid(xvfb, &status, 0);
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return 0;
}
