#pragma once

// The command line of the program: which host directory is drive C:, which
// host runs the PC, the 8 x 16 character set and the DOS emulator.

#include <string>
#include <vector>

#include "display/host_choice.h"

struct CommandLine {
    std::string driveC;  // absolute host directory standing for C:
    HostOptions host;
    bool noMouse = false;
    std::string romFont;
    std::string dosEmulator = "dosbox";  // the command that runs DOS programs
    bool help = false;
    bool version = false;
};

// `args` without the program name, in the GNU form: `--name value` or
// `--name=value`, `-h` for --help. False with `error` (English, naming the
// option at fault) for a command line that cannot be run.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line, std::string& error);

std::string UsageText();
std::string VersionText();
