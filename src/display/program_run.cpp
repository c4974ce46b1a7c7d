#include "display/program_run.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "display/host.h"
#include "display/machine.h"
#include "display/output_reader.h"
#include "display/platform.h"
#include "display/terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

// The screen follows the terminal once a frame, never byte by byte.
constexpr auto frame = std::chrono::milliseconds(16);
// With the host's input on a descriptor the wait ends at a key; it then only
// needs to end for the host's own timing (pc.hostWaitLimit).
constexpr int idleWaitMilliseconds = 10;
// What is owed to a program that does not read is kept only up to this.
constexpr size_t inputLimit = 64 * 1024;
constexpr double hangUpSeconds = 2.0;
// After the end, output still on its way is taken until the terminal is quiet.
constexpr int quietMilliseconds = 20;
constexpr auto longestDrain = std::chrono::milliseconds(500);

// True when anything was taken.
bool ShowOutput(OutputReader& reader, Terminal& terminal) {
    std::string output = reader.Take();
    if (output.empty()) return false;
    terminal.Write(output.data(), output.size());
    return true;
}

void WriteInput(int fd, std::string& pending) {
    while (!pending.empty()) {
        ssize_t n = write(fd, pending.data(), pending.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.erase(0, static_cast<size_t>(n));
    }
}

void DrainOutput(OutputReader& reader, Terminal& terminal) {
    auto until = Clock::now() + longestDrain;
    while (Clock::now() < until && !reader.Finished()) {
        pollfd ready{reader.ready(), POLLIN, 0};
        if (poll(&ready, 1, quietMilliseconds) <= 0) break;
        ShowOutput(reader, terminal);
    }
    ShowOutput(reader, terminal);
}

// The bell is the speaker's short beep, as a PC terminal gave it.
constexpr int bellHertz = 750;
constexpr auto bellLength = std::chrono::milliseconds(100);

class Bell {
public:
    void Follow(Terminal& terminal) {
        Machine& pc = Pc();
        if (!pc.host) return;
        auto now = Clock::now();
        if (terminal.TakeBell()) {
            pc.host->Tone(bellHertz);
            until_ = now + bellLength;
            sounding_ = true;
        } else if (sounding_ && now >= until_) {
            Silence();
        }
    }
    void Silence() {
        if (sounding_ && Pc().host) Pc().host->Tone(0);
        sounding_ = false;
    }
    ~Bell() { Silence(); }

private:
    Clock::time_point until_;
    bool sounding_ = false;
};

void ForwardKeys(Terminal& terminal) {
    Machine& pc = Pc();
    while (!pc.keyboard.empty()) {
        terminal.Key(pc.keyboard.front());
        pc.keyboard.pop_front();
    }
}

int Milliseconds(Clock::duration span) {
    auto count = std::chrono::duration_cast<std::chrono::milliseconds>(span).count();
    return static_cast<int>(std::max<long long>(count, 0));
}

}  // namespace

int RunOnTerminal(const ChildPlan& plan, bool& hungUp) {
    Machine& pc = Pc();
    hungUp = false;
    ChildSession child;
    bool started = child.Start(plan);
    // The files a launch replaced are in place: their directories go to disk
    // once the program is started rather than ahead of it.
    FlushReplacedDirectories();
    if (!started) return -1;
    Terminal terminal;
    OutputReader reader(child.terminal());
    Bell bell;
    // The program's output starts where the text screen's cursor is.
    std::string home = "\x1b[" + std::to_string(pc.vga.cursorRow) + ";" +
                       std::to_string(pc.vga.cursorColumn) + "H";
    terminal.Write(home.data(), home.size());
    // A virtual clock is a script's: it sees the screen as the terminal has it
    // at every step, and is polled often so that its steps keep their times.
    bool scripted = pc.host && pc.host->ClockIsVirtual();
    int input = pc.host ? pc.host->EventDescriptor() : -1;
    auto lastRefresh = Clock::now() - frame;
    std::string pending;
    int waitStatus = 0;
    for (;;) {
        auto now = Clock::now();
        int idleWait = input >= 0 ? pc.hostWaitLimit : idleWaitMilliseconds;
        int timeout = scripted             ? 1
                      : terminal.Changed() ? Milliseconds(lastRefresh + frame - now)
                                           : idleWait;
        pollfd ready[4] = {{reader.ready(), POLLIN, 0},
                           {child.terminal(), short(pending.empty() ? 0 : POLLOUT), 0},
                           {input, POLLIN, 0},
                           {child.reports(), POLLIN, 0}};
        poll(ready, child.reports() >= 0 ? 4 : 3, timeout);
        ShowOutput(reader, terminal);
        bell.Follow(terminal);
        if (child.Ended(waitStatus)) break;
        now = Clock::now();
        if (terminal.Changed() && (scripted || now - lastRefresh >= frame)) {
            terminal.Refresh(pc.vga);
            lastRefresh = now;
        }
        PollHostInput();
        ForwardKeys(terminal);
        pending += terminal.TakeInput();
        if (pending.size() > inputLimit) pending.erase(0, pending.size() - inputLimit);
        WriteInput(child.terminal(), pending);
        if (pc.closeRequested) {
            hungUp = true;
            reader.Stop();
            child.HangUp();
            child.AwaitEnd(hangUpSeconds, waitStatus);
            break;
        }
    }
    if (!hungUp) DrainOutput(reader, terminal);
    reader.Stop();
    child.CloseTerminal();
    // The next launch's session is forked now, while its last output is
    // read, rather than between the next click and its program.
    if (!hungUp) PrepareSession();
    terminal.Refresh(pc.vga);
    pc.vga.cursorShown = false;
    return waitStatus;
}
