// The program in its SDL2 window on a virtual X display, clicked by a tool
// that sends the press and the release at the same instant: such a click
// must count as one, since the program only reads the buttons' state.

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

#include "desktop_fixture.h"

namespace fs = std::filesystem;

namespace {

bool WaitUntil(const std::function<bool()>& condition, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

// Runs a shell line in the background; its process id.
pid_t StartInBackground(const std::string& line) {
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execl("/bin/sh", "sh", "-c", ("exec " + line).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void StopProcess(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (!WaitUntil([pid] { return waitpid(pid, nullptr, WNOHANG) != 0; }, 5)) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

class InstantClicks : public ::testing::Test {
protected:
    std::string display;
    pid_t server = -1;
    pid_t program = -1;

    void SetUp() override {
        if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0) {
            GTEST_SKIP() << "needs Xvfb and xdotool";
        }
        int number = 500 + getpid() % 400;
        display = ":" + std::to_string(number);
        server = StartInBackground("Xvfb " + display + " -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1");
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(socket); }, 15)) << "Xvfb did not start";
    }

    void TearDown() override {
        StopProcess(program);
        StopProcess(server);
    }

    std::string XDo(const std::string& arguments) {
        std::string line = "DISPLAY=" + display + " timeout 20 xdotool " + arguments + " 2>/dev/null";
        std::string out;
        if (FILE* pipe = popen(line.c_str(), "r")) {
            char chunk[256];
            while (std::fgets(chunk, sizeof chunk, pipe)) out += chunk;
            pclose(pipe);
        }
        return out.substr(0, out.find('\n'));
    }

    // The pointer rests a moment, less than a tooltip's pause, then the
    // press and release go out together.
    void InstantClick(const std::string& window, Spot spot) {
        XDo("mousemove --window " + window + " " + std::to_string(spot.x) + " " + std::to_string(spot.y));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        XDo("click 1");
    }
};

TEST_F(InstantClicks, LaunchAnEntryAndQuit) {
    std::string drive = MakeDesktopDrive("drive", {}, {{"Marque", "touch marque.txt", ""}});
    std::string log = drive + "/window.txt";
    program = StartInBackground("env DISPLAY=" + display + " SDL_AUDIODRIVER=dummy " + ORVANE_BINARY +
                                " --drive C=" + drive + " --scale 1 >" + log + " 2>&1");
    std::string window = XDo("search --sync --name \"^Vyr Orvane$\"");
    ASSERT_FALSE(window.empty()) << ReadFileBytes(log);
    std::this_thread::sleep_for(std::chrono::seconds(1));

    InstantClick(window, ItemSpot(1));
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(drive + "/orvane/marque.txt"); }, 15))
        << "the click on the entry was lost";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    InstantClick(window, {300, 300});  // back to the main screen
    std::this_thread::sleep_for(std::chrono::seconds(1));

    InstantClick(window, quitSpot);
    int status = -1;
    ASSERT_TRUE(WaitUntil([&] { return waitpid(program, &status, WNOHANG) == program; }, 15))
        << "the click on the quit button was lost";
    program = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFileBytes(log);
}

}  // namespace
