#pragma once

#include <string>

#include "core/by_ref.h"

// Draws the button while state.screenDrawn is 0; polls the mouse once and,
// with the pointer over it, keeps control for hover, tooltip, press and
// release. A click stores `code` in state.clickedCode.
void Button(ByRef<int> x, ByRef<int> y, int width, int height, int fillColour, int code,
            ByRef<std::string> caption, int kind, int normalColour, int activeColour,
            int pauseAfterClick, int picture, int opensMenu, const std::string& tooltip);
