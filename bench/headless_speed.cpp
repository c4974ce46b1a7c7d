// Headless figures of the whole program, each against its reference in the
// same run (median of seven alternating runs, CPU time of the process):
//   - a level change with a 44-item redraw, against a click that changes
//     nothing (per click, start-up taken out);
//   - one virtual minute of idling on the main screen;
//   - start-up on a drive whose root holds 100,000 entries, against a drive
//     holding only the home.
//
//   headless_speed [--program PATH] [--data DIR]

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int runs = 7;
constexpr int clicks = 200;

std::string work;

// CPU seconds (user and system) of one run of the program on a script.
double RunSeconds(const std::string& program, const std::string& drive, const std::string& script) {
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        execl(program.c_str(), program.c_str(), "--drive", ("C=" + drive).c_str(), "--headless",
              "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec / 1e6;
}

std::string WriteScript(const std::string& name, const std::vector<std::string>& lines) {
    std::string path = work + "/" + name;
    std::ofstream out(path);
    out << "clock 2026-06-15 10:00:00\n";
    for (const std::string& line : lines) out << line << "\n";
    return path;
}

std::vector<std::string> Clicks(int x, int y) {
    std::vector<std::string> lines{"wait 1"};
    for (int i = 0; i < clicks; ++i) {
        lines.push_back("click " + std::to_string(x) + " " + std::to_string(y));
        lines.push_back("wait 0.1");
        lines.push_back("click 85 200");  // the up button
        lines.push_back("wait 0.1");
    }
    return lines;
}

std::string MakeDrive(const std::string& name, const std::string& data, int extraEntries) {
    std::string drive = work + "/" + name;
    fs::create_directories(drive);
    fs::copy(data + "/home", drive + "/orvane", fs::copy_options::recursive);
    // OUTILS gets the most a level can hold.
    std::ofstream group(drive + "/orvane/11/dirinfo.cfg", std::ios::binary | std::ios::trunc);
    group << "OUTILS\r\n11\\\r\n0\r\n44\r\n";
    for (int i = 1; i <= 44; ++i) group << "Programme " << i << "\r\ntrue\r\nC:\\\r\n";
    for (int i = 0; i < extraEntries; ++i) std::ofstream(drive + "/f" + std::to_string(i));
    return drive;
}

struct Figure {
    std::vector<double> a, b;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Print(const char* name, std::vector<double> values, const char* unit, double scale) {
    std::sort(values.begin(), values.end());
    std::printf("%-44s %9.3f %9.3f %9.3f %s\n", name, values.front() * scale,
                values[values.size() / 2] * scale, values.back() * scale, unit);
}

}  // namespace

int main(int argc, char** argv) {
    std::string program = ORVANE_BINARY;
    std::string data = ORVANE_SOURCE_DIR "/data";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--program") == 0) program = argv[i + 1];
        if (std::strcmp(argv[i], "--data") == 0) data = argv[i + 1];
    }
    char pattern[] = "/tmp/orvane-headless-speed-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    work = pattern;
    std::string drive = MakeDrive("drive", data, 0);
    std::string crowded = MakeDrive("crowded", data, 100000);

    std::string none = WriteScript("none.txt", {});
    std::string navigate = WriteScript("navigate.txt", Clicks(109, 25));
    std::string plain = WriteScript("plain.txt", Clicks(636, 300));
    std::string idle = WriteScript("idle.txt", {"wait 600"});

    std::vector<double> start, navigation, click, ratio, minute, crowdedStart, extra;
    for (int run = 0; run < runs; ++run) {
        double base = RunSeconds(program, drive, none);
        double nav = (RunSeconds(program, drive, navigate) - base) / (2 * clicks);
        double still = (RunSeconds(program, drive, plain) - base) / (2 * clicks);
        start.push_back(base);
        navigation.push_back(nav);
        click.push_back(still);
        ratio.push_back(nav / still);
        minute.push_back((RunSeconds(program, drive, idle) - base) / 10);
        double crowdedBase = RunSeconds(program, crowded, none);
        crowdedStart.push_back(crowdedBase);
        extra.push_back(crowdedBase - base);
    }
    std::printf("%-44s %9s %9s %9s\n", "figure", "min", "median", "max");
    Print("start-up to the end of an empty script", start, "ms", 1e3);
    Print("click changing level (44-item redraw)", navigation, "ms", 1e3);
    Print("click changing nothing", click, "ms", 1e3);
    Print("  ratio level change / plain click", ratio, "x", 1);
    Print("one virtual minute of idle", minute, "ms", 1e3);
    Print("start-up, 100,000 entries in C:\\", crowdedStart, "ms", 1e3);
    Print("  added by the 100,000 entries", extra, "ms", 1e3);
    fs::remove_all(work);
    return Median(ratio) > 0 ? 0 : 1;
}
