#pragma once

#include <string>

#include "core/by_ref.h"

// x, y (BOTTOM) of -1 centre the window and are written back; bodyColour 16
// is written back too. saveBackground -1 keeps the screen behind it in
// state.windowSave.
void OpenWindow(ByRef<int> x, ByRef<int> y, int width, int height, int titleColour,
                const std::string& title, ByRef<int> bodyColour, int saveBackground);
void CloseWindow(int left, int top);
