// Run by hand: the launcher in its window under Xvfb runs programs that note
// when they started and then wait for a line. The bench sends the pointer,
// the buttons and the keys itself through XTest. Measured:
//   - the release of a click on a program entry to the program's first
//     stamp (goal: at most 6 ms), over several launches of entries not yet
//     in the recent list, so that every launch writes Recent.cfg; beside it,
//     in the same run, /bin/sh started by the bench itself (fork and exec)
//     running the same line, from the fork to the same stamp;
//   - the CPU the launcher uses over S s while the program waits for input
//     (goal: the main screen's idle, bare SDL plus 0.5 % of a core);
//   - a key sent to the frame that shows the program's echo (goal: one
//     display refresh), read from the ORVANE_TRACE_PRESENT trace.
//
//   terminal_window [--launches N] [--seconds S] [--samples N] [--launcher PATH]
// (--launcher measures another build of the program with the same bench.)

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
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
size_t TraceLength(const std::string& path, std::vector<double>* times = nullptr) {
    std::ifstream in(path);
    size_t count = 0;
    for (std::string line; std::getline(in, line); ++count) {
        if (times) times->push_back(std::atof(line.c_str()));
    }
    return count;
}

std::string Spread(std::vector<double> values) {
    if (values.empty()) return "-";
    std::sort(values.begin(), values.end());
    char text[96];
    std::snprintf(text, sizeof text, "%.2f / %.2f / %.2f", values.front(),
                  values[values.size() / 2], values.back());
    return text;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The line each entry runs: its stamp, then a wait for a line.
std::string EntryLine(const std::string& stamp) {
    return std::string("'") + STAMP_TIME + "' '" + stamp + "'; IFS= read -r ligne";
}

// A drive whose main menu holds `count` program entries, entry k noting its
// start in stamp k, and an empty recent list.
std::string MakeDrive(const std::string& work, int count) {
    std::string home = work + "/drive/orvane";
    fs::create_directories(home);
    for (const auto& file : fs::directory_iterator(std::string(ORVANE_SOURCE_DIR) + "/data/home")) {
        if (file.is_regular_file())
            fs::copy_file(file.path(), home + "/" + file.path().filename().string());
    }
    std::string menu = "C:\\orvane\r\n0\r\n" + std::to_string(count) + "\r\n";
    for (int k = 1; k <= count; ++k) {
        std::string stamp = work + "/started-" + std::to_string(k) + ".txt";
        menu += "Temps " + std::to_string(k) + "\r\n" + EntryLine(stamp) + "\r\n\r\n";
    }
    WriteFile(home + "/init.cfg", menu + "0\r\n0\r\n");
    WriteFile(home + "/Libre.mnu", "0\r\n");
    WriteFile(home + "/Recent.cfg", "0\r\n");
    return work + "/drive";
}

// The stamp a program wrote, once it is there; 0 after two seconds.
double AwaitStamp(const std::string& path) {
    for (int i = 0; i < 20000; ++i) {
        double at = 0;
        if (std::ifstream(path) >> at) return at;
        Sleep(0.0001);
    }
    return 0;
}

// The reference: /bin/sh forked and executed by this small process, its
// input at its end, from the fork to the stamp.
double ShellStartMilliseconds(const std::string& stamp) {
    fs::remove(stamp);
    std::string line = EntryLine(stamp);
    double forkedAt = WallSeconds();
    pid_t shell = fork();
    if (shell == 0) {
        int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    double startedAt = AwaitStamp(stamp);
    waitpid(shell, nullptr, 0);
    return (startedAt - forkedAt) * 1000;
}

class XInput {
public:
    explicit XInput(const std::string& display) {
        for (int i = 0; i < 200 && !x11_; ++i) {
            x11_ = XOpenDisplay(display.c_str());
            if (!x11_) Sleep(0.05);
        }
    }
    ~XInput() { Close(); }
    void Close() {
        if (x11_) XCloseDisplay(x11_);
        x11_ = nullptr;
    }
    bool Connected() const { return x11_ != nullptr; }
    // Where the top-level window of that name has its corner on the screen,
    // once it is there.
    bool FindWindow(const char* name, int& left, int& top) {
        for (int i = 0; i < 200; ++i) {
            Window root = DefaultRootWindow(x11_), parent = 0, *children = nullptr;
            unsigned count = 0;
            bool found = false;
            XQueryTree(x11_, root, &root, &parent, &children, &count);
            for (unsigned c = 0; c < count && !found; ++c) {
                char* title = nullptr;
                if (XFetchName(x11_, children[c], &title) && title) {
                    Window child = 0;
                    found =
                        std::strcmp(title, name) == 0 &&
                        XTranslateCoordinates(x11_, children[c], root, 0, 0, &left, &top, &child);
                    XFree(title);
                }
            }
            if (children) XFree(children);
            if (found) return true;
            Sleep(0.05);
        }
        return false;
    }
    void Warp(int x, int y) {
        XWarpPointer(x11_, None, DefaultRootWindow(x11_), 0, 0, 0, 0, x, y);
        XFlush(x11_);
    }
    void Button(bool down) {
        XTestFakeButtonEvent(x11_, 1, down ? True : False, CurrentTime);
        XFlush(x11_);
    }
    void Key(KeySym symbol) {
        KeyCode code = XKeysymToKeycode(x11_, symbol);
        XTestFakeKeyEvent(x11_, code, True, CurrentTime);
        XTestFakeKeyEvent(x11_, code, False, CurrentTime);
        XFlush(x11_);
    }

private:
    Display* x11_ = nullptr;
};

// Entry k's place in the window.
int EntryY(int k) { return 16 + 20 * (k - 1); }

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    int samples = 20, launches = 7;
    std::string launcher = ORVANE_BINARY;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--samples") == 0) samples = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--launches") == 0) launches = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--launcher") == 0) launcher = argv[i + 1];
    }
    launches = std::clamp(launches, 1, 22);
    std::string work = fs::temp_directory_path() / ("orvane-term-" + std::to_string(getpid()));
    fs::create_directories(work);
    std::string drive = MakeDrive(work, launches);
    // The drive just made goes to disk now, as a user's files are long since:
    // else the first launch's flush of Recent.cfg carries the bench's writes.
    int workDir = open(work.c_str(), O_RDONLY | O_DIRECTORY);
    if (workDir >= 0) {
        syncfs(workDir);
        close(workDir);
    }
    std::string trace = work + "/presents.txt";

    int displayNumber = 140 + getpid() % 50;
    std::string display = ":" + std::to_string(displayNumber);
    pid_t xvfb = Spawn({"Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
    XInput x(display);
    if (!x.Connected()) {
        std::fprintf(stderr, "no X display %s\n", display.c_str());
        return 1;
    }
    x.Warp(1200, 1000);
    pid_t orvane =
        Spawn({launcher, "--drive", "C=" + drive, "--scale", "1"},
              {"DISPLAY=" + display, "ORVANE_TRACE_PRESENT=" + trace, "SDL_AUDIODRIVER=dummy"});
    int left = 0, top = 0;
    if (!x.FindWindow("Vyr Orvane", left, top)) {
        std::fprintf(stderr, "no launcher window\n");
        return 1;
    }
    Sleep(3);

    std::vector<double> clicks, shells;
    for (int k = 1; k <= launches; ++k) {
        shells.push_back(ShellStartMilliseconds(work + "/reference.txt"));
        x.Warp(left + 200, top + EntryY(k));
        Sleep(0.8);
        x.Button(true);
        Sleep(0.1);
        double releasedAt = WallSeconds();
        x.Button(false);
        double startedAt = AwaitStamp(work + "/started-" + std::to_string(k) + ".txt");
        if (startedAt > 0) clicks.push_back((startedAt - releasedAt) * 1000);
        Sleep(0.5);
        if (k == launches) break;  // the last one stays, waiting for input
        x.Key(XK_Return);          // the program ends
        Sleep(0.5);
        x.Key(XK_x);  // back to the main screen
        Sleep(1);
    }
    std::printf("click released to program started (ms, min / median / max of %zu): %s\n",
                clicks.size(), Spread(clicks).c_str());
    // The first launch follows start-up rather than a program's end.
    if (clicks.size() > 1) {
        std::printf("  the first launch after start-up: %.2f; the later ones: %s\n", clicks.front(),
                    Spread(std::vector<double>(clicks.begin() + 1, clicks.end())).c_str());
    }
    std::printf("reference, /bin/sh forked by the bench to the same stamp (ms): %s\n",
                Spread(shells).c_str());

    Sleep(2);
    double cpuBefore = CpuSeconds(orvane);
    Sleep(seconds);
    std::printf("CPU while the program waits for input: %.3f %% of one core over %.0f s\n",
                (CpuSeconds(orvane) - cpuBefore) / seconds * 100, seconds);

    std::vector<double> latencies;
    for (int sample = 0; sample < samples; ++sample) {
        size_t presentsBefore = TraceLength(trace);
        double typedAt = WallSeconds();
        x.Key(XK_a);
        for (int wait = 0; wait < 4000; ++wait) {
            std::vector<double> presents;
            if (TraceLength(trace, &presents) > presentsBefore) {
                latencies.push_back((presents[presentsBefore] - typedAt) * 1000);
                break;
            }
            Sleep(0.0001);
        }
        Sleep(0.3);
    }
    std::printf("key to echo drawn (ms, min / median / max of %zu): %s (goal: one refresh)\n",
                latencies.size(), Spread(latencies).c_str());
    x.Close();
    int status = 0;
    kill(orvane, SIGTERM);
    waitpid(orvane, &status, 0);
    kill(xvfb, SIGTERM);
    waitpid(xvfb, &status, 0);
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return 0;
}
