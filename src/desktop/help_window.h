#pragma once

// "Aide" (and F1 on the main screen): a movable window with the use of the
// mouse and the keyboard, where the menu files live, and the version. Ok or
// Escape closes it and puts back the screen behind it.
void ShowHelpWindow();
