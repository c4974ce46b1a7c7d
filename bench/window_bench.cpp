// The window host measured against the bare SDL program (reference/bare_sdl)
// on one virtual X display without a GPU, both in the same run, run after run:
//   - start to the first frame, for the launcher its main screen (its
//     start-up title is never sent); each program notes a frame once the
//     X server has drawn it. A start alone varies by several ms with the
//     display library's own start, so each run takes the median of five
//     starts of each program, taken in turn and in alternating order,
//   - CPU over S s of idling on the main screen, pointer still, with a
//     panel menu open, a tooltip shown and a dialog open (the bare program
//     idles alongside),
//   - resident memory while idle,
//   - an X pointer motion to the next frame: to the program's own note that
//     it presented (the trace), and to the X server's report that the window
//     was drawn in (Damage), the same moment for both programs whether or
//     not they wait for the server after a present; thirty motions a run
//     into each window, ten at a time and the windows in turn, so that
//     each program meets the machine as the others do,
//   - the same motion to a bare Xlib program's frame (reference/bare_xlib:
//     a 16 x 16 square sent at each motion), the part of the way every
//     program pays: the X server and the machine waking each side,
//   - CPU of the program plus the X server during an S s sweep of the pointer,
//   - CPU while a launched program waits for input,
//   - the X server's own CPU for the same sweep over a window of the same
//     size that selects no events (what the warps cost whatever the
//     program), once with its cursor blank as the launcher's is and once
//     with the default cursor the bare program keeps: the server draws the
//     one and not the other; and the sweep's CPU net of that floor,
//   - the launcher's CPU for one turn of its clock's minute (a TZ a few
//     seconds off UTC puts the turn a few seconds after its start), less
//     that of as long an idle stretch just after.
// The start, idle, memory, motion and sweep figures are also taken against a
// second bare program left on SDL's own choice of path (DEFAULT-PATH lines:
// where Mesa is installed and no GPU, its window surface goes through
// software OpenGL), the program a plain SDL application is.
// Prints each figure's min / median / max over the runs, and of the ratio
// launcher / bare SDL taken run by run.
//
//   window_bench [--runs N] [--seconds S]      (defaults: 5 runs, 10 s)

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"

namespace fs = std::filesystem;

namespace {

void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) Sleep(0.02);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// The middle one of `samples`, or 0 when there are none.
double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples[samples.size() / 2];
}

// The figures against the bare program left on SDL's own choice of path.
const std::string vsDefault = "DEFAULT-PATH bare: ";
// The figures against the bare Xlib program.
const std::string vsXlib = "BARE XLIB: ";

// CPU time of all the process's threads, from the scheduler's own count.
double CpuSeconds(pid_t pid) {
    double total = 0;
    std::error_code error;
    for (const auto& task :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        double nanoseconds = 0;
        if (in >> nanoseconds) total += nanoseconds / 1e9;
    }
    return total;
}

double ResidentMegabytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    }
    return 0;
}

struct Present {
    double time;
    bool graphics;
};

std::vector<Present> ReadTrace(const std::string& path) {
    std::vector<Present> presents;
    std::ifstream in(path);
    double time = 0;
    std::string mode;
    while (in >> time >> mode) presents.push_back({time, mode == "g"});
    return presents;
}

// Waits for the first graphics frame after `index` (the launcher's first is
// its text-mode title); its time, or 0.
double NextFrame(const std::string& trace, size_t index, double seconds) {
    double until = WallSeconds() + seconds;
    while (WallSeconds() < until) {
        std::vector<Present> presents = ReadTrace(trace);
        for (size_t i = index; i < presents.size(); ++i) {
            if (presents[i].graphics) return presents[i].time;
        }
        Sleep(0.0002);
    }
    return 0;
}

std::string Capture(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[256];
        while (fgets(chunk, sizeof chunk, pipe)) output += chunk;
        pclose(pipe);
    }
    return output;
}

struct Stats {
    std::vector<double> values;
    std::string Text(const char* format) const {
        if (values.empty()) return "-";
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        char text[128];
        std::string f = std::string(format) + " / " + format + " / " + format;
        std::snprintf(text, sizeof text, f.c_str(), sorted.front(), sorted[sorted.size() / 2],
                      sorted.back());
        return text;
    }
};

struct Figure {
    Stats launcher, bare, ratio;
    void Add(double a, double b) {
        launcher.values.push_back(a);
        bare.values.push_back(b);
        if (b > 0) ratio.values.push_back(a / b);
    }
    // A figure the bare program has nothing to compare with.
    void AddOwn(double a) { launcher.values.push_back(a); }
};

class Bench {
public:
    Bench(const std::string& display, double seconds) : display_(display), seconds_(seconds) {}
    bool Connect();
    void Run(const std::string& drive, const std::string& waitingDrive);
    void Print();

private:
    void Warp(int x, int y) {
        XWarpPointer(x11_, None, DefaultRootWindow(x11_), 0, 0, 0, 0, x, y);
        XFlush(x11_);
    }
    void Place(const std::string& name, int x, int y) {
        Capture("DISPLAY=" + display_ + " xdotool search --sync --name '^" + name +
                "$' windowmove %@ " + std::to_string(x) + " " + std::to_string(y));
    }
    // A window whose motions are timed: its program's trace, its title, and
    // where it is.
    struct MotionTarget {
        std::string trace, title;
        int left = 0, top = 0;
    };
    // The motions' times to the frames they bring, in ms: by the trace, and as
    // the server reports it.
    struct MotionTimes {
        std::vector<double> traced, drawn;
    };
    std::vector<MotionTimes> Latencies(const std::vector<MotionTarget>& targets);
    void TimeMotions(const MotionTarget& target, Window window, MotionTimes& times);
    Window FindWindow(const std::string& title);
    double NextDamage(double seconds, int leastArea = 0);
    void Press(bool down) {
        XTestFakeButtonEvent(x11_, 1, down ? True : False, CurrentTime);
        XFlush(x11_);
    }
    double ClickToFrames(const std::string& trace, int x, int y);
    // CPU of the program alone, and with the X server's.
    std::pair<double, double> SweepCpu(pid_t program, int left, int top = 0);
    std::pair<double, double> IdleCpu(pid_t a, pid_t b);
    std::vector<double> IdleCpu(const std::vector<pid_t>& programs);
    double StartToFrame(const std::vector<std::string>& command, const std::string& trace);
    void MeasureStarts(const std::string& drive);
    void MeasureWaitingProgram(const std::string& drive, pid_t bare);
    void MeasureClockTurn(const std::string& drive);
    // The launcher's motions against the bare programs' (the launcher first).
    void MeasureMotions(std::vector<MotionTarget> windows, const std::string& drive);
    double SweepFloor(bool blankCursor);
    void XTestLikeClick() {
        Capture("DISPLAY=" + display_ + " xdotool mousedown 1 sleep 0.3 mouseup 1");
    }

    std::string display_;
    double seconds_;
    Display* x11_ = nullptr;
    int damageEvents_ = 0;  // the first event number of the Damage extension
    pid_t xvfb_ = -1;
    std::map<std::string, Figure> figures_;
    std::vector<std::string> order_;
    Figure& At(const std::string& name) {
        if (!figures_.count(name)) order_.push_back(name);
        return figures_[name];
    }

public:
    void SetServer(pid_t xvfb) { xvfb_ = xvfb; }
};

bool Bench::Connect() {
    for (int i = 0; i < 200 && !x11_; ++i) {
        x11_ = XOpenDisplay(display_.c_str());
        if (!x11_) Sleep(0.05);
    }
    if (!x11_) return false;
    int errors = 0;
    if (!XDamageQueryExtension(x11_, &damageEvents_, &errors)) {
        std::fprintf(stderr, "window_bench: the X server has no Damage extension\n");
        return false;
    }
    return true;
}

Window Bench::FindWindow(const std::string& title) {
    std::string found =
        Capture("DISPLAY=" + display_ + " xdotool search --sync --name '^" + title + "$'");
    return static_cast<Window>(std::strtoul(found.c_str(), nullptr, 10));
}

// The time the next report of drawing (of at least `leastArea` pixels)
// reaches the bench, or 0.
double Bench::NextDamage(double seconds, int leastArea) {
    double until = WallSeconds() + seconds;
    while (WallSeconds() < until) {
        while (XPending(x11_) > 0) {
            XEvent event;
            XNextEvent(x11_, &event);
            if (event.type != damageEvents_ + XDamageNotify) continue;
            const auto& drawn = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
            if (drawn.width * drawn.height >= leastArea) return WallSeconds();
        }
        pollfd server{ConnectionNumber(x11_), POLLIN, 0};
        poll(&server, 1, int(std::max(1.0, (until - WallSeconds()) * 1000)));
    }
    return 0;
}

std::pair<double, double> Bench::IdleCpu(pid_t a, pid_t b) {
    std::vector<double> both = IdleCpu(std::vector<pid_t>{a, b});
    return {both[0], both[1]};
}

// The programs' CPU over the same stretch, in % of a core.
std::vector<double> Bench::IdleCpu(const std::vector<pid_t>& programs) {
    std::vector<double> before;
    for (pid_t program : programs) before.push_back(CpuSeconds(program));
    Sleep(seconds_);
    std::vector<double> used;
    for (size_t i = 0; i < programs.size(); ++i)
        used.push_back((CpuSeconds(programs[i]) - before[i]) / seconds_ * 100);
    return used;
}

// Motions into each window, a turn of ten at a time, the windows in turn
// three times: the programs meet the machine as it is at nearly the same
// moments, and each figure is the median of thirty motions.
std::vector<Bench::MotionTimes> Bench::Latencies(const std::vector<MotionTarget>& targets) {
    std::vector<Window> windows;
    for (const MotionTarget& target : targets) windows.push_back(FindWindow(target.title));
    std::vector<MotionTimes> times(targets.size());
    for (int turn = 0; turn < 3; ++turn) {
        for (size_t i = 0; i < targets.size(); ++i) TimeMotions(targets[i], windows[i], times[i]);
    }
    return times;
}

// Ten motions into the target's window, each to the frame it brings. The
// pointer first comes in from where it was, a motion not timed: entering a
// window is more than a motion. The server reports every drawing in the
// window as it does it; the reports that came before the motion are dropped.
void Bench::TimeMotions(const MotionTarget& target, Window window, MotionTimes& times) {
    Damage damage = XDamageCreate(x11_, window, XDamageReportRawRectangles);
    Warp(target.left + 400, target.top + 320);
    Sleep(0.15);
    for (int i = 0; i < 10; ++i) {
        size_t before = ReadTrace(target.trace).size();
        XSync(x11_, False);
        while (NextDamage(0.001) > 0) {
        }
        double movedAt = WallSeconds();
        Warp(target.left + 420 + (i % 5) * 30, target.top + 300 + (i % 2) * 40);
        double seen = NextDamage(0.5);
        if (seen > 0) times.drawn.push_back((seen - movedAt) * 1000);
        double shown = NextFrame(target.trace, before, 0.5);
        if (shown > 0) times.traced.push_back((shown - movedAt) * 1000);
        Sleep(0.15);
    }
    XDamageDestroy(x11_, damage);
    XSync(x11_, False);
}

// A click at (x, y) after the pointer has rested there (before a tooltip
// comes): the time from the release to the last frame it brings within
// 0.3 s, that is the next level drawn with the item under the pointer lit.
double Bench::ClickToFrames(const std::string& trace, int x, int y) {
    Warp(x, y);
    Sleep(0.3);
    Press(true);
    Sleep(0.1);
    size_t before = ReadTrace(trace).size();
    double released = WallSeconds();
    Press(false);
    Sleep(0.3);
    double last = 0;
    std::vector<Present> presents = ReadTrace(trace);
    for (size_t i = before; i < presents.size(); ++i) {
        if (presents[i].time - released < 0.3) last = presents[i].time;
    }
    return last > 0 ? (last - released) * 1000 : -1;
}

// The pointer swept to and fro over the window, a motion each 4 ms.
std::pair<double, double> Bench::SweepCpu(pid_t program, int left, int top) {
    double own = CpuSeconds(program), server = CpuSeconds(xvfb_);
    double until = WallSeconds() + seconds_;
    for (int step = 0; WallSeconds() < until; ++step) {
        int phase = step % 400;
        int x = phase < 200 ? phase * 3 : (400 - phase) * 3;
        Warp(left + 20 + x, top + 40 + (step / 7) % 400);
        Sleep(0.004);
    }
    own = CpuSeconds(program) - own;
    server = CpuSeconds(xvfb_) - server;
    return {own / seconds_ * 100, (own + server) / seconds_ * 100};
}

// From the spawn to the program's first graphics frame (ms), the program
// stopped after; 0 if none came.
double Bench::StartToFrame(const std::vector<std::string>& command, const std::string& trace) {
    fs::remove(trace);
    std::vector<std::string> env = {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy",
                                    "ORVANE_TRACE_PRESENT=" + trace};
    double startedAt = WallSeconds();
    pid_t program = Spawn(command, env, true);
    double shownAt = NextFrame(trace, 0, 10);
    Stop(program);
    fs::remove(trace);
    return shownAt > 0 ? (shownAt - startedAt) * 1000 : 0;
}

void Bench::MeasureStarts(const std::string& drive) {
    const std::vector<std::string> launcher = {ORVANE_BINARY, "--drive", "C=" + drive, "--scale",
                                               "1"};
    const std::vector<std::string> bare = {BARE_SDL_BINARY, "motion"};
    const std::vector<std::string> defaultBare = {BARE_SDL_BINARY, "motion", "default-path"};
    const std::string trace = drive + "/../start.trace";
    std::vector<double> launcherStarts, bareStarts, defaultStarts;
    auto take = [&](const std::vector<std::string>& command, std::vector<double>& starts) {
        double start = StartToFrame(command, trace);
        if (start > 0) starts.push_back(start);
    };
    for (int i = 0; i < 5; ++i) {
        // Whichever starts first in a pair may find the machine otherwise.
        if (i % 2 == 0) take(launcher, launcherStarts);
        take(bare, bareStarts);
        if (i % 2 == 1) take(launcher, launcherStarts);
        take(defaultBare, defaultStarts);
    }
    double launcherStart = Median(launcherStarts);
    At("start to main screen (ms, median of 5; bare SDL: first frame)")
        .Add(launcherStart, Median(bareStarts));
    At(vsDefault + "start to main screen (ms, median of 5; bare: first frame)")
        .Add(launcherStart, Median(defaultStarts));
}

void Bench::MeasureWaitingProgram(const std::string& drive, pid_t bare) {
    std::vector<std::string> env = {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy"};
    pid_t launcher = Spawn({ORVANE_BINARY, "--drive", "C=" + drive, "--scale", "1"}, env, true);
    Sleep(1.5);
    Place("Vyr Orvane", 0, 0);
    Warp(200, 16);  // the first entry: rest, press, release
    Sleep(0.8);
    XTestLikeClick();
    Sleep(2);
    auto [waiting, idle] = IdleCpu(launcher, bare);
    At("idle CPU, a program waiting for input (% of a core)").Add(waiting, idle);
    Stop(launcher);
}

// A window that selects no events, out of the others' way; the server alone
// pays for the sweep over it. The blank cursor is made as SDL makes the one
// that hides its own.
double Bench::SweepFloor(bool blankCursor) {
    Window window = XCreateSimpleWindow(x11_, DefaultRootWindow(x11_), 1280, 0, 640, 480, 0, 0, 0);
    Cursor cursor = None;
    Pixmap bitmap = None;
    if (blankCursor) {
        char nothing = 0;
        XColor black{};
        bitmap = XCreateBitmapFromData(x11_, window, &nothing, 1, 1);
        cursor = XCreatePixmapCursor(x11_, bitmap, bitmap, &black, &black, 0, 0);
        XDefineCursor(x11_, window, cursor);
    }
    XMapWindow(x11_, window);
    XSync(x11_, False);
    Warp(1300, 300);
    Sleep(0.5);
    double floor = SweepCpu(-1, 1280).second;
    XDestroyWindow(x11_, window);
    if (cursor != None) XFreeCursor(x11_, cursor);
    if (bitmap != None) XFreePixmap(x11_, bitmap);
    XSync(x11_, False);
    return floor;
}

// The launcher's local time runs `offset` whole seconds ahead of UTC, so
// that its minute turns between 4.5 and 5.5 s after the start.
void Bench::MeasureClockTurn(const std::string& drive) {
    Warp(1900, 1000);
    double startAt = WallSeconds();
    int offset = int(60 - std::fmod(startAt + 4.5, 60)) % 60;
    char tz[32];
    std::snprintf(tz, sizeof tz, "TZ=XXX-00:00:%02d", offset);
    std::vector<std::string> env = {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", tz};
    pid_t launcher = Spawn({ORVANE_BINARY, "--drive", "C=" + drive, "--scale", "1"}, env, true);
    double turnAt = (std::floor((startAt + 4.5 + offset) / 60) + 1) * 60 - offset;
    auto cpuBetween = [&](double from, double to) {
        Sleep(from - WallSeconds());
        double before = CpuSeconds(launcher);
        Sleep(to - WallSeconds());
        return CpuSeconds(launcher) - before;
    };
    double turn = cpuBetween(turnAt - 1.5, turnAt + 1.5);
    double idle = cpuBetween(turnAt + 1.5, turnAt + 4.5);
    At("CPU of one turn of the clock's minute (ms)").AddOwn((turn - idle) * 1000);
    Stop(launcher);
}

// The bare Xlib program runs for the motions alone, beside the others.
void Bench::MeasureMotions(std::vector<MotionTarget> windows, const std::string& drive) {
    const std::string xlibTrace = drive + "/../xlib.trace";
    fs::remove(xlibTrace);
    pid_t xlib = Spawn({BARE_XLIB_BINARY},
                       {"DISPLAY=" + display_, "ORVANE_TRACE_PRESENT=" + xlibTrace}, true);
    NextFrame(xlibTrace, 0, 10);
    Place("bare Xlib", 1280, 540);
    Sleep(0.5);
    windows.push_back({xlibTrace, "bare Xlib", 1280, 540});
    std::vector<MotionTimes> times = Latencies(windows);
    Stop(xlib);
    fs::remove(xlibTrace);
    const MotionTimes &launcher = times[0], &bare = times[1];
    double launcherDrawn = Median(launcher.drawn);
    At("pointer motion to frame, by the trace (ms, median of 30)")
        .Add(Median(launcher.traced), Median(bare.traced));
    At("pointer motion to frame, drawn at the X server (ms, median of 30)")
        .Add(launcherDrawn, Median(bare.drawn));
    At(vsDefault + "pointer motion to frame, drawn at the X server (ms)")
        .Add(launcherDrawn, Median(times[2].drawn));
    At(vsXlib + "pointer motion to frame, drawn at the X server (ms)")
        .Add(launcherDrawn, Median(times[3].drawn));
}

void Bench::Run(const std::string& drive, const std::string& waitingDrive) {
    std::string trace = drive + "/../launcher.trace", bareTrace = drive + "/../bare.trace";
    std::string defaultTrace = drive + "/../default.trace";
    for (const std::string& path : {trace, bareTrace, defaultTrace}) fs::remove(path);
    std::vector<std::string> env = {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy"};
    Warp(1900, 1000);  // the pointer out of the windows while they start
    MeasureStarts(drive);

    auto launcherEnv = env;
    launcherEnv.push_back("ORVANE_TRACE_PRESENT=" + trace);
    pid_t launcher =
        Spawn({ORVANE_BINARY, "--drive", "C=" + drive, "--scale", "1"}, launcherEnv, true);
    auto bareEnv = env;
    bareEnv.push_back("ORVANE_TRACE_PRESENT=" + bareTrace);
    pid_t bare = Spawn({BARE_SDL_BINARY, "motion"}, bareEnv, true);
    auto defaultEnv = env;
    defaultEnv.push_back("ORVANE_TRACE_PRESENT=" + defaultTrace);
    pid_t defaultBare = Spawn({BARE_SDL_BINARY, "motion", "default-path"}, defaultEnv, true);
    // Each window shown before the next measures.
    for (const std::string& path : {trace, bareTrace, defaultTrace}) NextFrame(path, 0, 10);

    Place("Vyr Orvane", 0, 0);
    Place("bare SDL", 700, 0);
    Place("bare SDL, default path", 700, 540);
    Warp(636, 300);  // the launcher's item area, on no item
    Sleep(2);
    std::vector<double> idle = IdleCpu({launcher, bare, defaultBare});
    At("idle CPU, main screen (% of a core)").Add(idle[0], idle[1]);
    At(vsDefault + "idle CPU, main screen (% of a core)").Add(idle[0], idle[2]);
    double launcherMemory = ResidentMegabytes(launcher);
    At("resident memory (MB)").Add(launcherMemory, ResidentMegabytes(bare));
    At(vsDefault + "resident memory (MB)").Add(launcherMemory, ResidentMegabytes(defaultBare));

    Warp(50, 43);  // rests on the first panel button: its menu opens
    Sleep(2);
    auto [menuLauncher, menuBare] = IdleCpu(launcher, bare);
    At("idle CPU, panel menu open (% of a core)").Add(menuLauncher, menuBare);
    Warp(636, 300);
    Sleep(1.5);

    MeasureMotions({{trace, "Vyr Orvane", 0, 0},
                    {bareTrace, "bare SDL", 700, 0},
                    {defaultTrace, "bare SDL, default path", 700, 540}},
                   drive);

    std::vector<double> levelClicks;
    for (int i = 0; i < 5; ++i) {
        double shown = ClickToFrames(trace, 130, 16);  // OUTILS, the first group
        if (shown >= 0) levelClicks.push_back(shown);
        ClickToFrames(trace, 85, 200);  // back up to the main menu
        Warp(636, 300);
        Sleep(0.6);
    }
    if (!levelClicks.empty())
        At("click on a group to its level shown (ms, median of 5)").AddOwn(Median(levelClicks));

    Warp(40, 177);  // rests on the new program button: its tooltip comes
    Sleep(2);
    auto [tooltipLauncher, tooltipBare] = IdleCpu(launcher, bare);
    At("idle CPU, a tooltip shown (% of a core)").Add(tooltipLauncher, tooltipBare);
    Warp(18, 177);  // the new group button: its dialog, the name's cursor blinking
    Sleep(0.3);
    Press(true);
    Sleep(0.1);
    Press(false);
    Sleep(2);
    auto [dialogLauncher, dialogBare] = IdleCpu(launcher, bare);
    At("idle CPU, a dialog open (% of a core)").Add(dialogLauncher, dialogBare);

    // The sweep's launcher runs as a user's does: the trace would have it
    // wait for the server after every frame.
    Stop(launcher);
    launcher = Spawn({ORVANE_BINARY, "--drive", "C=" + drive, "--scale", "1"}, env, true);
    Sleep(1.5);
    Place("Vyr Orvane", 0, 0);
    Warp(636, 300);
    Sleep(1);
    auto [ownLauncher, withServerLauncher] = SweepCpu(launcher, 0);
    Warp(1000, 300);
    Sleep(1);
    auto [ownBare, withServerBare] = SweepCpu(bare, 700);
    At("CPU of the program, pointer sweep (% of a core)").Add(ownLauncher, ownBare);
    At("CPU of program + X server, pointer sweep (% of a core)")
        .Add(withServerLauncher, withServerBare);
    Warp(1000, 840);
    Sleep(1);
    auto [ownDefault, withServerDefault] = SweepCpu(defaultBare, 700, 540);
    Stop(defaultBare);
    At(vsDefault + "CPU of the program, pointer sweep (% of a core)").Add(ownLauncher, ownDefault);
    At(vsDefault + "CPU of program + X server, pointer sweep (% of a core)")
        .Add(withServerLauncher, withServerDefault);

    double blankFloor = SweepFloor(true), defaultFloor = SweepFloor(false);
    At("X server alone, sweep, eventless window, blank cursor (%)").AddOwn(blankFloor);
    At("X server alone, sweep, eventless window, default cursor (%)").AddOwn(defaultFloor);
    // The launcher hides the system cursor, the bare program keeps it.
    At("NET of the floor: program + X minus X alone (% of a core)")
        .Add(withServerLauncher - blankFloor, withServerBare - defaultFloor);

    Stop(launcher);
    MeasureWaitingProgram(waitingDrive, bare);
    Stop(bare);
    MeasureClockTurn(drive);
}

void Bench::Print() {
    std::printf("%-56s %-26s %-26s %s\n", "figure (min / median / max)", "launcher", "bare SDL",
                "ratio");
    for (const std::string& name : order_) {
        const Figure& f = figures_[name];
        std::printf("%-56s %-26s %-26s %s\n", name.c_str(), f.launcher.Text("%.2f").c_str(),
                    f.bare.Text("%.2f").c_str(), f.ratio.Text("%.2f").c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    double seconds = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
        if (option == "--seconds") seconds = std::max(0.5, std::atof(argv[i + 1]));
    }
    std::string work = fs::temp_directory_path() / ("orvane-bench-" + std::to_string(getpid()));
    fs::create_directories(work + "/drive");
    std::error_code ignored;
    fs::copy(std::string(ORVANE_SOURCE_DIR) + "/data/home", work + "/drive/orvane",
             fs::copy_options::recursive, ignored);

    int number = 90 + getpid() % 400;
    while (fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) ++number;
    std::string display = ":" + std::to_string(number);
    pid_t xvfb =
        Spawn({"Xvfb", display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"}, {}, true);
    Bench bench(display, seconds);
    bench.SetServer(xvfb);
    if (!bench.Connect()) {
        std::fprintf(stderr, "window_bench: Xvfb did not start on %s\n", display.c_str());
        Stop(xvfb);
        return 1;
    }
    // A home whose one entry waits for a line on its terminal.
    fs::create_directories(work + "/waiting");
    fs::copy(work + "/drive/orvane", work + "/waiting/orvane", fs::copy_options::recursive,
             ignored);
    std::ofstream(work + "/waiting/orvane/init.cfg", std::ios::binary | std::ios::trunc)
        << "C:\\orvane\r\n0\r\n1\r\nLecture\r\nread line\r\nC:\\\r\n0\r\n0\r\n";
    for (int run = 0; run < runs; ++run) {
        std::fprintf(stderr, "run %d of %d\n", run + 1, runs);
        bench.Run(work + "/drive", work + "/waiting");
    }
    bench.Print();
    Stop(xvfb);
    fs::remove_all(work, ignored);
    return 0;
}
