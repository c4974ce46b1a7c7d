#pragma once

// Tests of the program in its SDL2 window: a virtual X display (Xvfb) for
// each test, the program started on it, and real X input sent by xdotool.
// The tests skip themselves where Xvfb or xdotool is missing.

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

#include "support/test_support.h"

extern char** environ;

// Polls until the condition holds or the seconds have passed.
inline bool WaitFor(const std::function<bool()>& condition, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

inline void Pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

class XDisplayTest : public ::testing::Test {
protected:
    std::string display;
    std::string logs;
    pid_t server = -1;
    pid_t program = -1;
    std::string screenSize = "1024x768";  // of the virtual display, set before SetUp

    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool") || !OnPath("xwd"))
            GTEST_SKIP() << "needs Xvfb, xdotool and xwd";
        logs = MakeScratchDir("logs");
        int number = FreeDisplayNumber();
        display = ":" + std::to_string(number);
        server = Spawn({"Xvfb", display, "-screen", "0", screenSize + "x24", "-nolisten", "tcp"},
                       logs + "/xvfb.txt");
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(socket); }, 15))
            << "Xvfb did not start on " << display;
    }

    void TearDown() override {
        Stop(program);
        Stop(server);
    }

    // Starts the program on the display, its output in logs/orvane.txt.
    void StartProgram(const std::string& drive,
                      const std::vector<std::string>& options = {"--scale", "1"}) {
        std::vector<std::string> argv = {ORVANE_BINARY, "--drive", "C=" + drive};
        argv.insert(argv.end(), options.begin(), options.end());
        program = Spawn(argv, logs + "/orvane.txt");
    }
    std::string ProgramLog() const { return ReadFileBytes(logs + "/orvane.txt"); }

    // The id of the program's window, once it is there ("" if it never comes).
    std::string FindWindow() {
        std::string window = XDo("search --sync --name \"^Vyr Orvane$\"");
        return window.substr(0, window.find('\n'));
    }

    // Waits for the program to end; its exit status, or -1.
    int WaitForExit(double seconds) {
        int status = -1;
        if (!WaitFor([&] { return waitpid(program, &status, WNOHANG) == program; }, seconds))
            return -1;
        program = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // xdotool on this display; its standard output.
    std::string XDo(const std::string& arguments) {
        std::string line =
            "DISPLAY=" + display + " timeout 20 xdotool " + arguments + " 2>/dev/null";
        std::string out;
        if (FILE* pipe = popen(line.c_str(), "r")) {
            char chunk[256];
            while (std::fgets(chunk, sizeof chunk, pipe)) out += chunk;
            pclose(pipe);
        }
        while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
        return out;
    }

    // The whole virtual display as xwd writes it, as 0xRRGGBB pixels.
    struct RootShot {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
        uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    };
    RootShot ShootRoot() {
        std::string path = logs + "/root.xwd";
        std::system(("DISPLAY=" + display + " xwd -root -silent > " + path).c_str());
        return ReadXwd(ReadFileBytes(path));
    }

private:
    // A ZPixmap XWD file of 24 or 32 bits a pixel.
    static RootShot ReadXwd(const std::string& bytes) {
        RootShot shot;
        auto field = [&](int index) {
            uint32_t value = 0;
            for (int i = 0; i < 4; ++i)
                value = value << 8 | static_cast<uint8_t>(bytes[size_t(index) * 4 + i]);
            return value;
        };
        if (bytes.size() < 100) return shot;
        uint32_t headerSize = field(0), width = field(4), height = field(5);
        uint32_t lsbFirst = field(7) == 0, bytesPerPixel = field(11) / 8, bytesPerLine = field(12);
        size_t start = headerSize + size_t(field(19)) * 12;
        if ((bytesPerPixel != 3 && bytesPerPixel != 4) ||
            bytes.size() < start + size_t(bytesPerLine) * height)
            return shot;
        shot.width = int(width);
        shot.height = int(height);
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                const char* p = &bytes[start + size_t(y) * bytesPerLine + x * bytesPerPixel];
                uint32_t value = 0;
                for (uint32_t i = 0; i < 3; ++i) {
                    uint32_t byte = static_cast<uint8_t>(p[lsbFirst ? i : bytesPerPixel - 1 - i]);
                    value |= byte << (8 * i);
                }
                shot.pixels.push_back(value);
            }
        }
        return shot;
    }

    static bool OnPath(const std::string& name) {
        return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
    }

    // A display number no other server holds (tests run side by side).
    static int FreeDisplayNumber() {
        for (int number = 90 + getpid() % 400;; ++number) {
            if (!std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
                return number;
        }
    }

    pid_t Spawn(const std::vector<std::string>& argv, const std::string& logPath) {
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
    static void Stop(pid_t pid) {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        if (!WaitFor([pid] { return waitpid(pid, nullptr, WNOHANG) != 0; }, 5)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};
