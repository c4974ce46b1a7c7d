#pragma once

#include <string>

// A movable dialog at level 1, 2 or 3. Each level records whether it is
// open: DialogWindow opens a closed one (OpenDialog); on an open one it
// follows a drag of the title bar while state.screenDrawn is 1, and with
// screenDrawn 0 leaves the window standing for the caller to draw its
// contents again. It sets the shared window geometry and leaves
// state.screenDrawn at 0 when the caller must draw its contents.
void DialogWindow(int x, int y, int width, int height, const std::string& title, int titleColour,
                  int closeBox, int level);
// Saves the screen behind the window, draws its frame and records the
// level open.
void OpenDialog(int x, int y, int width, int height, const std::string& title, int titleColour,
                int level);
// The window of an open level stands; the caller draws its contents again
// on its next pass (state.screenDrawn 0).
void RedrawDialog(int level);
// Puts back the screen behind the window and records the level closed.
void CloseDialog(int level);
// A full redraw of the main screen has covered every dialog.
void ForgetOpenDialogs();
// True when an open level reaches right of x and below y.
bool OpenDialogReaches(int x, int y);

// The shared window geometry. A dialog opened from inside another one (the
// message box, the file browser) keeps the outer one's and puts it back.
struct WindowGeometry {
    int x, y, width, height;
};
WindowGeometry SaveWindowGeometry();
void RestoreWindowGeometry(const WindowGeometry& saved);
