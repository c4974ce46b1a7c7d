#pragma once

#include <string>

// A movable dialog at level 1, 2 or 3. Sets the shared window geometry and
// leaves state.screenDrawn at 0 when the caller must draw its contents.
void DialogWindow(int x, int y, int width, int height, const std::string& title, int titleColour,
                  int closeBox, int level);
void CloseDialog(int level);

// The shared window geometry. A dialog opened from inside another one (the
// message box, the file browser) keeps the outer one's and puts it back.
struct WindowGeometry {
    int x, y, width, height;
};
WindowGeometry SaveWindowGeometry();
void RestoreWindowGeometry(const WindowGeometry& saved);
