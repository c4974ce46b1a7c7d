#pragma once

#include "core/shared_state.h"

// "Quitter Vyr Orvane": Resume::quit once the user answers OUI; any other
// answer leaves everything as it was.
Resume QuitAfterConfirmation();
// "Aller sous dos": says how to come back, then runs the command interpreter
// on the text screen until the user leaves it.
Resume OpenDosShell();
// "Aide", "Apparence", "Options": not provided yet.
void ShowNotAvailable();
