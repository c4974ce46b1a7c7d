// Headless figures of the whole program, each against its reference in the
// same run (median of seven runs, CPU time of the process). On a machine
// whose cores are shared, a process's CPU time for the same work can double
// from one run to the next as the core's other user comes and goes; each
// run takes every script five times, the scripts in turn, and keeps the
// least time of each, the program's own cost. Every run is held to the
// core the benchmark starts on, so that no run pays for a move to another:
//   - a click changing level with a 44-item redraw, against a click that
//     changes nothing on the same screen (per click, start-up taken out):
//     the main menu and its first group each hold 44 entries, so that every
//     click, into the group and back up, redraws 44 items;
//   - one virtual minute of idling on the sample home's main screen;
//   - start-up on a drive whose root holds 100,000 entries, against a drive
//     holding only the home.
//
//   headless_speed [--program PATH] [--data DIR]

#include <sched.h>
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
constexpr int samples = 5;  // of each script in a run
constexpr int clicks = 2500;
constexpr int idleMinutes = 20;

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

void WriteFullMainMenu(const std::string& path) {
    std::ofstream menu(path, std::ios::binary | std::ios::trunc);
    menu << "C:\\orvane\r\n3\r\n"
         << "OUTILS\r\nFICHIERS ET DISQUES\r\n11\\\r\n"
         << "JEUX\r\nPETITS JEUX DE HASARD\r\n12\\\r\n"
         << "SYSTEME\r\nINFORMATIONS SUR LE SYSTEME\r\n13\\\r\n"
         << "41\r\nDate et heure\r\ndate\r\n\r\nListe des fichiers\r\nls -l\r\nC:\\\r\n";
    for (int i = 3; i <= 41; ++i) menu << "Programme " << i << "\r\ntrue\r\nC:\\\r\n";
    menu << "1\r\nDate et heure\r\ndate\r\n\r\n0\r\n";
}

// The sample home with OUTILS holding the most a level can; with `fullMenu`
// the main menu too, its own three groups and two programs followed by as
// many as fit.
std::string MakeDrive(const std::string& name, const std::string& data, int extraEntries,
                      bool fullMenu = false) {
    std::string drive = work + "/" + name;
    fs::create_directories(drive);
    fs::copy(data + "/home", drive + "/orvane", fs::copy_options::recursive);
    std::ofstream group(drive + "/orvane/11/dirinfo.cfg", std::ios::binary | std::ios::trunc);
    group << "OUTILS\r\n11\\\r\n0\r\n44\r\n";
    for (int i = 1; i <= 44; ++i) group << "Programme " << i << "\r\ntrue\r\nC:\\\r\n";
    if (fullMenu) WriteFullMainMenu(drive + "/orvane/init.cfg");
    for (int i = 0; i < extraEntries; ++i) std::ofstream(drive + "/f" + std::to_string(i));
    return drive;
}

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
    // The programs run inherit the core.
    int core = sched_getcpu();
    if (core >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    char pattern[] = "/tmp/orvane-headless-speed-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    work = pattern;
    std::string drive = MakeDrive("drive", data, 0);
    std::string full = MakeDrive("full", data, 0, true);
    std::string crowded = MakeDrive("crowded", data, 100000);
    // Menu files are trusted from their stamps only once they have been left
    // alone a while, as a user's menu is; files written a moment ago are read
    // again at every visit.
    // The launcher's wait is 3 s.
    sleep(4);

    std::string none = WriteScript("none.txt", {});
    std::string navigate = WriteScript("navigate.txt", Clicks(109, 25));
    std::string plain = WriteScript("plain.txt", Clicks(636, 300));
    std::string idle = WriteScript("idle.txt", {"wait " + std::to_string(60 * idleMinutes)});

    struct Script {
        const std::string& drive;
        const std::string& script;
    };
    const std::vector<Script> scripts = {{drive, none}, {full, none},  {full, navigate},
                                         {full, plain}, {drive, idle}, {crowded, none}};
    std::vector<double> start, navigation, click, ratio, minute, crowdedStart, extra;
    for (int run = 0; run < runs; ++run) {
        std::vector<double> least(scripts.size(), 1e9);
        for (int sample = 0; sample < samples; ++sample) {
            for (size_t i = 0; i < scripts.size(); ++i) {
                least[i] =
                    std::min(least[i], RunSeconds(program, scripts[i].drive, scripts[i].script));
            }
        }
        double base = least[0];
        double fullBase = least[1];
        double nav = (least[2] - fullBase) / (2 * clicks);
        double still = (least[3] - fullBase) / (2 * clicks);
        start.push_back(base);
        navigation.push_back(nav);
        click.push_back(still);
        ratio.push_back(nav / still);
        minute.push_back((least[4] - base) / idleMinutes);
        double crowdedBase = least[5];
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
