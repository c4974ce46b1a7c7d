#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "display/cp437.h"
#include "display/dos_paths.h"
#include "display/host.h"
#include "display/interactive_shell.h"
#include "display/machine.h"
#include "display/program_run.h"
#include "display/terminal.h"

extern char** environ;

namespace {

constexpr int cannotStart = 127;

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

// The launcher's environment, less what describes its own terminal, with
// the terminal the program gets.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& added) {
    std::vector<std::string> environment;
    for (char** variable = environ; variable && *variable; ++variable) {
        std::string entry = *variable;
        std::string name = entry.substr(0, entry.find('='));
        if (name == "TERM" || name == "COLUMNS" || name == "LINES") continue;
        bool replaced = false;
        for (const std::string& setting : added)
            replaced = replaced || setting.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced) environment.push_back(entry);
    }
    environment.push_back(std::string("TERM=") + Terminal::termName);
    environment.insert(environment.end(), added.begin(), added.end());
    return environment;
}

std::string StartDirectory() {
    ResolvedPath current;
    return ResolveDosPath(CurrentDirectory(), current) ? current.host : Pc().dos.driveC;
}

// A program named without a slash is looked for on PATH, as a shell would.
std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (size_t start = 0; start <= directories.size();) {
        size_t end = directories.find(':', start);
        if (end == std::string::npos) end = directories.size();
        std::string directory = directories.substr(start, end - start);
        std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return name;
}

CommandOutcome lastOutcome;

int StatusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
    return cannotStart;
}

void RecordOutcome(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        lastOutcome.end = CommandOutcome::End::exited;
        lastOutcome.code = WEXITSTATUS(waitStatus);
    } else if (WIFSIGNALED(waitStatus)) {
        lastOutcome.end = CommandOutcome::End::signalled;
        lastOutcome.code = WTERMSIG(waitStatus);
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

// Runs the plan on the terminal and keeps how it ended; a close that hung
// it up then ends the launcher in order.
int Run(const ChildPlan& plan) {
    lastOutcome = CommandOutcome{};
    auto started = std::chrono::steady_clock::now();
    bool hungUp = false;
    int waitStatus = 0;
    {
        CommandBracket bracket;
        waitStatus = RunOnTerminal(plan, hungUp);
    }
    lastOutcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (waitStatus < 0) return cannotStart;
    RecordOutcome(waitStatus);
    if (hungUp) PollHost();
    return StatusOf(waitStatus);
}

}  // namespace

CommandOutcome LastCommandOutcome() { return lastOutcome; }

int RunCommandLine(const std::string& commandLine) {
    ChildPlan plan;
    plan.directory = StartDirectory();
    // Only a line with nothing on it opens the shell; blanks are a command
    // that does nothing.
    if (commandLine.empty()) {
        ShellStart shell = PlanInteractiveShell();
        plan.arguments = shell.arguments;
        plan.arguments[0] = FindProgram(plan.arguments[0]);
        plan.environment = ChildEnvironment(shell.environment);
        struct Forget {
            const ShellStart& shell;
            ~Forget() { ForgetInteractiveShell(shell); }
        } forget{shell};
        return Run(plan);
    }
    plan.arguments = {"/bin/sh", "-c", ShellLine(commandLine)};
    plan.environment = ChildEnvironment({});
    return Run(plan);
}

int RunProgram(const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment) {
    if (arguments.empty()) return cannotStart;
    ChildPlan plan;
    plan.directory = StartDirectory();
    plan.arguments = arguments;
    plan.arguments[0] = FindProgram(arguments[0]);
    plan.environment = ChildEnvironment(environment);
    return Run(plan);
}
