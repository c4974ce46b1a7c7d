#pragma once

#include "core/shared_state.h"

// Adds program entry k of the current level to the recent list (when it is
// not there) and launches it.
Resume LaunchProgramEntry(int k);
// The same for an entry of any level (one found by typing its name).
Resume LaunchRecordedEntry(const ProgramEntry& entry);
// Runs state.launchCommand in state.launchDir, then waits on the text screen
// (R runs it again). Ends in the screen set-up.
Resume LaunchProgram();
