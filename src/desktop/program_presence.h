#pragma once

#include <string>

// Whether the program a location names can be found, without running it: a
// DOS program's file on drive C: (relative to the start directory, or the
// home when it has none), else the command's first word as the shell would
// look for it: a path holding '/' must name an executable file, a bare name
// an executable file in a directory of PATH. What cannot be told without
// the shell (its own commands, variables, quoting) counts as found.
bool ProgramIsPresent(const std::string& location, const std::string& startDir);

// Checks every program entry of the current level into
// state.programMissing; run when the level is drawn afresh, so that
// drawing and polling the items only read the result.
void RefreshProgramPresence();
