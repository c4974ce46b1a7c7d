// Run by hand: starts the program in its window under Xvfb on a copy of the
// sample home, then measures
//   - the CPU time it uses over 10 s of idling (goal: at most 0.5 % of a core),
//   - the time from an X pointer motion to the next presented frame (goal:
//     16 ms), read from the ORVANE_TRACE_PRESENT trace. The motion is made
//     by xdotool, so each figure includes xdotool's own start.
//
//   idle_cpu [--program PATH] [--seconds N] [--samples N]
// PATH defaults to the orvane executable.

#include <signal.h>
#include <sys/stat.h>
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

namespace fs = std::filesystem;

namespace {

double WallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& setting : environment) putenv(strdup(setting.c_str()));
        std::freopen("/dev/null", "w", stdout);
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// User plus system time of the process (all its threads), in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::vector<std::string> values;
    for (std::string value; fields >> value;) values.push_back(value);
    if (values.size() < 13) return -1;
    // Fields 14 and 15 of the file: the third field after the name is 3.
    double ticks = std::stod(values[11]) + std::stod(values[12]);
    return ticks / sysconf(_SC_CLK_TCK);
}

std::vector<double> TraceTimes(const std::string& path) {
    std::vector<double> times;
    std::ifstream in(path);
    for (double time; in >> time;) times.push_back(time);
    return times;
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

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::string program = ORVANE_BINARY;
    double seconds = 10;
    int samples = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--program") program = argv[i + 1];
        if (option == "--seconds") seconds = std::atof(argv[i + 1]);
        if (option == "--samples") samples = std::atoi(argv[i + 1]);
    }

    std::string work = fs::temp_directory_path() / ("orvane-idle-" + std::to_string(getpid()));
    fs::create_directories(work + "/drive");
    std::error_code ignored;
    fs::copy(std::string(ORVANE_SOURCE_DIR) + "/data/home", work + "/drive/orvane",
             fs::copy_options::recursive, ignored);
    std::string trace = work + "/presents.txt";

    int displayNumber = 90 + getpid() % 50;
    std::string display = ":" + std::to_string(displayNumber);
    pid_t xvfb = Spawn({"Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(displayNumber);
    for (int i = 0; i < 100 && !fs::exists(socket); ++i) Sleep(0.05);

    std::vector<std::string> environment = {"DISPLAY=" + display, "ORVANE_TRACE_PRESENT=" + trace};
    pid_t orvane = Spawn({program, "--drive", "C=" + work + "/drive", "--scale", "1"}, environment);
    std::string window =
        Capture("DISPLAY=" + display + " xdotool search --sync --name 'Vyr Orvane' | head -1");
    Sleep(3);  // start-up done, the host settled into idling

    int status = 0;
    if (waitpid(orvane, &status, WNOHANG) == orvane) {
        std::fprintf(stderr, "idle_cpu: %s ended before it could be measured\n", program.c_str());
        kill(xvfb, SIGTERM);
        return 1;
    }
    double cpuBefore = CpuSeconds(orvane);
    Sleep(seconds);
    double cpuUsed = CpuSeconds(orvane) - cpuBefore;
    std::printf("idle CPU: %.3f %% of one core over %.0f s (goal: at most 0.5 %%)\n",
                cpuUsed / seconds * 100, seconds);

    std::vector<double> latencies;
    for (int sample = 0; sample < samples; ++sample) {
        size_t presentsBefore = TraceTimes(trace).size();
        int x = 100 + (sample * 37) % 400, y = 80 + (sample * 53) % 300;
        double movedAt = WallSeconds();
        std::system(("DISPLAY=" + display + " xdotool mousemove --window " + window + " " +
                     std::to_string(x) + " " + std::to_string(y))
                        .c_str());
        for (int wait = 0; wait < 400; ++wait) {
            std::vector<double> presents = TraceTimes(trace);
            if (presents.size() > presentsBefore) {
                latencies.push_back((presents[presentsBefore] - movedAt) * 1000);
                break;
            }
            Sleep(0.001);
        }
        Sleep(0.5);  // idle again before the next motion
    }
    if (latencies.empty()) {
        std::printf("motion to frame: no frame followed a motion\n");
    } else {
        std::printf(
            "motion to frame: median %.1f ms, worst %.1f ms over %zu motions (goal: 16 ms)\n",
            Median(latencies), *std::max_element(latencies.begin(), latencies.end()),
            latencies.size());
    }

    kill(orvane, SIGTERM);
    waitpid(orvane, &status, 0);
    kill(xvfb, SIGTERM);
    waitpid(xvfb, &status, 0);
    fs::remove_all(work, ignored);
    return 0;
}
