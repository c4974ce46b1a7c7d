#pragma once

// DOS programs run in the DOS emulator (DOSBox, or a command taking the
// same options): drive C: mounted on the drive's host directory, the
// current directory entered, the program run with its arguments, and the
// emulator leaving when it ends. It is started with its arguments, no shell
// between, and with the system's own configuration, never the user's.

#include <string>
#include <vector>

#include "display/dos_program.h"

struct DosRun {
    std::string refusal;                   // why nothing runs (French, code page 437), or ""
    std::vector<std::string> arguments;    // the emulator's host path, then its options
    std::vector<std::string> environment;  // NAME=value entries for it
};

// What runs for `line` in the current directory; `configFile` is the DOS
// path of the emulator's configuration file.
DosRun PlanDosRun(const DosProgramLine& line, const std::string& emulator,
                  const std::string& configFile);

// Writes the configuration file when it is missing and runs the plan on the
// terminal, waiting for the emulator to end. "" when it ran, else the refusal.
std::string RunDosProgram(const DosProgramLine& line, const std::string& emulator,
                          const std::string& configFile);

// The configuration the emulator is given.
std::string DosEmulatorConfiguration();
