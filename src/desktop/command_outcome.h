#pragma once

#include <string>

#include "display/platform.h"

// The return screen's line telling how the program ended, in code page 437:
// "Terminé normalement en 2,4 s", "Terminé avec le code 3",
// "Interrompu par le signal 2"; empty when nothing was started.
std::string OutcomeText(const CommandOutcome& outcome);
