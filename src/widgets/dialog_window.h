#pragma once

#include <string>

// A movable dialog at level 1, 2 or 3. Sets the shared window geometry and
// leaves state.screenDrawn at 0 when the caller must draw its contents.
void DialogWindow(int x, int y, int width, int height, const std::string& title, int titleColour,
                  int closeBox, int level);
void CloseDialog(int level);
