/*
 * Works out how to start the user's shell so that EXIT in capitals ends it too.
 * PlanInteractiveShell picks the shell and writes a temporary start file that defines the
 * function, passed by option to bash and through ENV to the sh family. The caller hands the same
 * ShellStart to ForgetInteractiveShell once the shell is done with the file.
 */
#include "display/interactive_shell.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {

std::string UserShell() {
    const char* shell = std::getenv("SHELL");
    if (shell && *shell && access(shell, X_OK) == 0) return shell;
    return "/bin/sh";
}

// Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole name is kept.
std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool ReadsEnv(const std::string& name) {
    for (const char* family : {"sh", "dash", "ash", "ksh", "mksh", "ksh93", "posh"}) {
        if (name == family) return true;
    }
    return false;
}

// EXIT is a function rather than an alias, so that it works whatever the
// user's settings for aliases.
constexpr const char* exitInCapitals = "EXIT() { exit \"$@\"; }\n";

std::string WriteStartFile(const std::string& body) {
    const char* directory = std::getenv("TMPDIR");
    std::string path =
        std::string(directory && *directory ? directory : "/tmp") + "/orvane-shell-XXXXXX";
    // mkstemp creates the file and writes the chosen name over the X's in path itself.
    int fd = mkstemp(path.data());
    if (fd < 0) return "";
    close(fd);
    std::ofstream out(path, std::ios::trunc);
    out << body;
    if (!out) {
        unlink(path.c_str());
        return "";
    }
    return path;
}

}  // namespace

ShellStart PlanInteractiveShell() {
    ShellStart start;
    std::string shell = UserShell();
    std::string name = BaseName(shell);
    start.arguments = {shell};
    if (name == "bash") {
        // The file bash reads in place of ~/.bashrc reads ~/.bashrc first.
        start.startFile = WriteStartFile("if [ -f ~/.bashrc ]; then . ~/.bashrc; fi\n" +
                                         std::string(exitInCapitals));
        // If no file could be written, the shell still starts, only without EXIT.
        if (!start.startFile.empty()) start.arguments = {shell, "--rcfile", start.startFile};
    } else if (ReadsEnv(name)) {
        const char* own = std::getenv("ENV");
        std::string body;
        // The path goes between double quotes in the script, where these characters would end or
        // alter the string; a $ is let through, so $HOME still expands.
        bool plain = own && *own && std::string(own).find_first_of("\"\\`") == std::string::npos;
        if (plain) body = std::string("if [ -r \"") + own + "\" ]; then . \"" + own + "\"; fi\n";
        start.startFile = WriteStartFile(body + exitInCapitals);
        if (!start.startFile.empty()) start.environment = {"ENV=" + start.startFile};
    }
    return start;
}

void ForgetInteractiveShell(const ShellStart& start) {
    if (!start.startFile.empty()) unlink(start.startFile.c_str());
}
