#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "display/cp437.h"
#include "display/dos_paths.h"
#include "display/host.h"
#include "display/machine.h"
#include "display/teletype.h"

extern char** environ;

namespace {

constexpr int cannotStart = 127;
constexpr int pollMilliseconds = 10;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool LooksLikeDosPath(const std::string& word) {
    return word.size() >= 3 && std::isalpha(static_cast<unsigned char>(word[0])) &&
           word[1] == ':' && word[2] == '\\';
}

// Single quotes keep every character of the path from meaning anything to
// the shell; a quote inside is closed, escaped and reopened.
std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

struct SplitLine {
    std::string program;  // code page 437, as written
    std::string rest;     // everything after it, as written
};

// The program is the first word; a DOS path may hold blanks, so the longest
// run of words that names an existing file wins, and a path in double quotes
// is taken whole.
SplitLine SplitProgram(const std::string& line) {
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start < line.size() && line[start] == '"') {
        size_t close = line.find('"', start + 1);
        if (close != std::string::npos)
            return {line.substr(start + 1, close - start - 1), line.substr(close + 1)};
    }
    std::vector<size_t> ends;
    for (size_t i = start; i <= line.size(); ++i) {
        if (i == line.size() || IsBlank(line[i])) ends.push_back(i);
    }
    size_t end = ends.front();
    std::string first = line.substr(start, end - start);
    if (LooksLikeDosPath(first)) {
        for (auto candidate = ends.rbegin(); candidate != ends.rend(); ++candidate) {
            if (FileExists(line.substr(start, *candidate - start))) {
                end = *candidate;
                break;
            }
        }
    }
    return {line.substr(start, end - start), line.substr(end)};
}

// The line for /bin/sh -c, in UTF-8.
std::string ShellLine(const std::string& commandLine) {
    SplitLine split = SplitProgram(commandLine);
    ResolvedPath resolved;
    if (!LooksLikeDosPath(split.program) || !ResolveDosPath(split.program, resolved)) {
        return Cp437ToUtf8(commandLine);
    }
    return ShellQuote(resolved.host) + Cp437ToUtf8(split.rest);
}

bool IsEmptyLine(const std::string& line) {
    for (char c : line) {
        if (!IsBlank(c)) return false;
    }
    return true;
}

std::string InteractiveShell() {
    const char* shell = std::getenv("SHELL");
    if (shell && *shell && access(shell, X_OK) == 0) return shell;
    return "/bin/sh";
}

// Everything the child needs is built before the fork, so that the child
// only makes calls that are safe between fork and exec.
struct ChildPlan {
    std::string directory;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    std::vector<char*> argv;
    std::vector<char*> envp;
};

std::string VariableName(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// The child's environment: ours, with the terminal's own size and type, and
// `extra` (NAME=value entries) in place of what it names.
ChildPlan PlanArguments(std::vector<std::string> arguments, std::vector<std::string> extra) {
    ChildPlan plan;
    ResolvedPath current;
    plan.directory = ResolveDosPath(CurrentDirectory(), current) ? current.host : Pc().dos.driveC;
    plan.arguments = std::move(arguments);
    extra.insert(extra.end(), {"TERM=dumb", "COLUMNS=80", "LINES=25"});
    for (char** variable = environ; variable && *variable; ++variable) {
        std::string name = VariableName(*variable);
        bool replaced = false;
        for (const std::string& entry : extra) replaced = replaced || VariableName(entry) == name;
        if (!replaced) plan.environment.push_back(*variable);
    }
    plan.environment.insert(plan.environment.end(), extra.begin(), extra.end());
    for (auto& argument : plan.arguments) plan.argv.push_back(argument.data());
    plan.argv.push_back(nullptr);
    for (auto& entry : plan.environment) plan.envp.push_back(entry.data());
    plan.envp.push_back(nullptr);
    return plan;
}

ChildPlan PlanChild(const std::string& commandLine) {
    if (IsEmptyLine(commandLine)) return PlanArguments({InteractiveShell()}, {});
    return PlanArguments({"/bin/sh", "-c", ShellLine(commandLine)}, {});
}

void WriteMessage(const char* text) {
    ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

// In the child: nothing of the program (its window, its sound, its files)
// is handed on, and signals are back to their defaults.
[[noreturn]] void StartChild(const ChildPlan& plan) {
    if (close_range(3, ~0U, 0) != 0) {
        for (int fd = 3, last = static_cast<int>(sysconf(_SC_OPEN_MAX)); fd < last; ++fd) close(fd);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &defaults, nullptr);
    if (chdir(plan.directory.c_str()) != 0) {
        WriteMessage("orvane: cannot enter the current directory\r\n");
        _exit(cannotStart);
    }
    execve(plan.argv[0], plan.argv.data(), plan.envp.data());
    WriteMessage("orvane: cannot start the command interpreter\r\n");
    _exit(cannotStart);
}

const std::map<uint8_t, std::string>& ExtendedKeySequences() {
    static const std::map<uint8_t, std::string> sequences = {
        {72, "\x1b[A"},   {80, "\x1b[B"},   {77, "\x1b[C"},   {75, "\x1b[D"},   {71, "\x1b[H"},
        {79, "\x1b[F"},   {82, "\x1b[2~"},  {83, "\x1b[3~"},  {73, "\x1b[5~"},  {81, "\x1b[6~"},
        {59, "\x1bOP"},   {60, "\x1bOQ"},   {61, "\x1bOR"},   {62, "\x1bOS"},   {63, "\x1b[15~"},
        {64, "\x1b[17~"}, {65, "\x1b[18~"}, {66, "\x1b[19~"}, {67, "\x1b[20~"}, {68, "\x1b[21~"},
    };
    return sequences;
}

std::string KeyBytes(KeyStroke key) {
    if (key.character == 0) {
        auto found = ExtendedKeySequences().find(key.scanCode);
        return found != ExtendedKeySequences().end() ? found->second : "";
    }
    if (key.character == 13) return "\r";
    if (key.character == 8) return "\x7f";
    return Cp437ToUtf8(std::string(1, static_cast<char>(key.character)));
}

// True when any key went to the child.
bool ForwardKeys(int terminal) {
    Machine& pc = Pc();
    bool forwarded = !pc.keyboard.empty();
    while (!pc.keyboard.empty()) {
        std::string bytes = KeyBytes(pc.keyboard.front());
        pc.keyboard.pop_front();
        ssize_t ignored = write(terminal, bytes.data(), bytes.size());
        (void)ignored;
    }
    return forwarded;
}

// True when the child wrote anything.
bool ShowOutput(int terminal, Teletype& teletype) {
    char chunk[4096];
    bool shown = false;
    for (;;) {
        ssize_t n = read(terminal, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return shown;  // nothing more for now, or the child's side is closed
        teletype.Write(std::string(chunk, static_cast<size_t>(n)));
        shown = true;
    }
}

CommandOutcome lastOutcome;

void RecordOutcome(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        lastOutcome.end = CommandOutcome::End::exited;
        lastOutcome.code = WEXITSTATUS(waitStatus);
    } else if (WIFSIGNALED(waitStatus)) {
        lastOutcome.end = CommandOutcome::End::signalled;
        lastOutcome.code = WTERMSIG(waitStatus);
    }
}

int StatusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
    return cannotStart;
}

// The child in its terminal; if the program unwinds while it runs (the
// window was closed), the child is hung up and reaped rather than left.
class RunningChild {
public:
    RunningChild(pid_t pid, int terminal) : pid_(pid), terminal_(terminal) {}
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;
    ~RunningChild() {
        if (terminal_ >= 0) close(terminal_);
        if (reaped_) return;
        kill(-pid_, SIGHUP);
        for (int tries = 0; tries < 50; ++tries) {
            if (waitpid(pid_, nullptr, WNOHANG) != 0) return;
            usleep(10000);
        }
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    // True once the child has ended, with its status.
    bool Ended(int& status) {
        int waitStatus = 0;
        pid_t result = waitpid(pid_, &waitStatus, WNOHANG);
        if (result == 0 || (result < 0 && errno == EINTR)) return false;
        reaped_ = true;
        // Reaped elsewhere (children ignored): nothing is known of it.
        if (result == pid_) RecordOutcome(waitStatus);
        status = result == pid_ ? StatusOf(waitStatus) : 0;
        return true;
    }
    int terminal() const { return terminal_; }

private:
    pid_t pid_;
    int terminal_;
    bool reaped_ = false;
};

// How the loop around a running child waits. With a real clock it sleeps a
// little between polls. A shell typed to from a script on a virtual clock
// gets each key's answer (quiet on the terminal for a while) before the
// clock moves on, and otherwise polls without sleeping, so that its wait for
// the next key costs no real time.
constexpr int settleMilliseconds = 20;
constexpr int promptMilliseconds = 2000;

int RunInTerminal(const ChildPlan& plan, bool scriptedShell) {
    winsize size{};
    size.ws_row = textRows;
    size.ws_col = textColumns;
    int terminal = -1;
    pid_t pid = forkpty(&terminal, nullptr, nullptr, &size);
    if (pid < 0) return cannotStart;
    if (pid == 0) StartChild(plan);
    fcntl(terminal, F_SETFL, fcntl(terminal, F_GETFL) | O_NONBLOCK);
    fcntl(terminal, F_SETFD, FD_CLOEXEC);

    RunningChild child(pid, terminal);
    Teletype teletype;
    bool settling = scriptedShell;
    // The shell's first prompt comes before any key, unless it prints none.
    int promptWaits = scriptedShell ? promptMilliseconds / settleMilliseconds : 0;
    for (;;) {
        pollfd ready{terminal, POLLIN, 0};
        int timeout = !scriptedShell ? pollMilliseconds : settling ? settleMilliseconds : 0;
        poll(&ready, 1, timeout);
        bool shown = ShowOutput(terminal, teletype);
        int status = 0;
        if (child.Ended(status)) {
            ShowOutput(terminal, teletype);
            return status;
        }
        bool awaitingPrompt = promptWaits > 0 && !shown;
        promptWaits = awaitingPrompt ? promptWaits - 1 : 0;
        settling = scriptedShell && (shown || awaitingPrompt);
        if (settling) continue;
        PollHost();
        settling = ForwardKeys(terminal) && scriptedShell;
    }
}

struct CommandBracket {
    CommandBracket() {
        if (Pc().host) Pc().host->BeginCommand();
    }
    ~CommandBracket() {
        if (Pc().host) Pc().host->EndCommand();
    }
};

// Starts the outcome of a command afresh and notes its duration when it ends.
struct Timing {
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    Timing() { lastOutcome = CommandOutcome{}; }
    ~Timing() {
        lastOutcome.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
};

}  // namespace

CommandOutcome LastCommandOutcome() { return lastOutcome; }

int RunArguments(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment) {
    Timing timing;
    ChildPlan plan = PlanArguments(arguments, environment);
    CommandBracket bracket;
    return RunInTerminal(plan, false);
}

int RunCommandLine(const std::string& commandLine) {
    Timing timing;
    ChildPlan plan = PlanChild(commandLine);
    // Time stands still while a command runs, except for a shell on a
    // virtual clock: there only the script can type into it, and it must be
    // able to, or the shell would wait for ever.
    bool scriptedShell = IsEmptyLine(commandLine) && Pc().host && Pc().host->ClockIsVirtual();
    if (scriptedShell) return RunInTerminal(plan, true);
    CommandBracket bracket;
    return RunInTerminal(plan, false);
}
