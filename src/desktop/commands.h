#pragma once

#include "startup/shared_state.h"

// "Quitter Vyr Orvane": ends the program (ExitProgram) once the user answers
// OUI; any other answer leaves everything as it was.
void QuitAfterConfirmation();
// "Aller sous dos": says how to come back, then runs the command interpreter
// on the text screen until the user leaves it.
Resume OpenDosShell();
// "Aide", "Apparence", "Options": not provided yet.
void ShowNotAvailable();
