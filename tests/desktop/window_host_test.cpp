// The whole program in its SDL2 window on a virtual X display, driven by
// real X input: a click on a program entry runs it, a key brings the main
// screen back, the quit button ends the program with status 0.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "desktop_fixture.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Polls until the condition holds or the seconds have passed.
bool WaitFor(const std::function<bool()>& condition, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

void Pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

pid_t Spawn(const std::vector<std::string>& argv, const std::string& display,
            const std::string& logPath) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        if (std::string(*entry).rfind("DISPLAY=", 0) != 0) environment.push_back(*entry);
    }
    environment.push_back("DISPLAY=" + display);
    environment.push_back("SDL_AUDIODRIVER=dummy");
    pid_t pid = fork();
    if (pid == 0) {
        FILE* log = std::freopen(logPath.c_str(), "w", stdout);
        (void)log;
        dup2(STDOUT_FILENO, STDERR_FILENO);
        std::vector<char*> args, envp;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        execvpe(args[0], args.data(), envp.data());
        _exit(127);
    }
    return pid;
}

// Ends a process this test started, and reaps it.
void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (!WaitFor([pid] { return waitpid(pid, nullptr, WNOHANG) != 0; }, 5)) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

class WindowHostTest : public ::testing::Test {
protected:
    std::string display;
    pid_t server = -1;
    pid_t program = -1;
    std::string logs;

    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
        logs = MakeScratchDir("logs");
        int number = 90 + getpid() % 400;
        display = ":" + std::to_string(number);
        server = Spawn({"Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, display,
                       logs + "/xvfb.txt");
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        ASSERT_TRUE(WaitFor([&] { return fs::exists(socket); }, 15)) << "Xvfb did not start on " << display;
    }

    void TearDown() override {
        Stop(program);
        Stop(server);
    }

    // xdotool on our display; its standard output.
    std::string XDo(const std::string& arguments) {
        std::string line = "DISPLAY=" + display + " timeout 20 xdotool " + arguments + " 2>/dev/null";
        std::string out;
        if (FILE* pipe = popen(line.c_str(), "r")) {
            char chunk[256];
            while (std::fgets(chunk, sizeof chunk, pipe)) out += chunk;
            pclose(pipe);
        }
        while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
        return out;
    }

    // Rest first, so that the button sees the pointer before the press.
    void ClickAt(const std::string& window, Spot spot) {
        XDo("mousemove --window " + window + " " + std::to_string(spot.x) + " " + std::to_string(spot.y));
        Pause(0.8);
        XDo("mousedown 1");
        Pause(0.3);
        XDo("mouseup 1");
    }
};

TEST_F(WindowHostTest, RealClicksAndKeysLaunchAndQuit) {
    std::string drive = MakeDesktopDrive("drive", {}, {{"Fichier", "touch fait.txt", "C:\\JEUX"}});
    fs::create_directories(drive + "/JEUX");
    program = Spawn({ORVANE_BINARY, "--drive", "C=" + drive, "--scale", "1"}, display,
                    logs + "/orvane.txt");

    std::string window = XDo("search --sync --name \"^Vyr Orvane$\"");
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty()) << "no window named Vyr Orvane; " << ReadFileBytes(logs + "/orvane.txt");
    Pause(1.0);  // the start-up reads its files before the main screen is up

    ClickAt(window, ItemSpot(1));
    EXPECT_TRUE(WaitFor([&] { return fs::exists(drive + "/JEUX/fait.txt"); }, 15))
        << "the entry did not run";

    XDo("windowfocus --sync " + window);
    XDo("key x");
    Pause(1.0);
    ClickAt(window, quitSpot);

    int status = -1;
    bool ended = WaitFor([&] { return waitpid(program, &status, WNOHANG) == program; }, 15);
    ASSERT_TRUE(ended) << "the quit button did not end the program";
    program = -1;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFileBytes(logs + "/orvane.txt");
    EXPECT_TRUE(fs::exists(drive + "/orvane/Recent.cfg"));
    EXPECT_EQ(ReadFileBytes(drive + "/orvane/Recent.cfg"), "1\r\nFichier\r\ntouch fait.txt\r\nC:\\JEUX\r\n");
}

}  // namespace
