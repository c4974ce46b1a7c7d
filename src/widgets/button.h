#pragma once

#include <string>
#include <string_view>

#include "core/by_ref.h"

// Draws the button while state.screenDrawn is 0; polls the mouse once and,
// with the pointer over it, keeps control for hover, tooltip, press and
// release. A click stores `code` in state.clickedCode.
void Button(ByRef<int> x, ByRef<int> y, int width, int height, int fillColour, int code,
            ByRef<std::string> caption, int kind, int normalColour, int activeColour,
            int pauseAfterClick, int picture, int opensMenu, std::string_view tooltip);

// How a button looks and behaves, named where it is polled:
//   Button(x, y, 50, 20, okCode, "Ok", {.fillColour = state.panelColour,
//                                      .tooltip = "Fermer cette fenetre"});
struct ButtonLook {
    int fillColour = 0;
    int kind = 1;  // the frame styles of its normal, hover and pressed looks
    int normalColour = 0;
    int activeColour = 1;
    bool pauseAfterClick = false;
    int picture = 0;
    int opensMenu = 0;  // -1: resting on it opens its panel menu
    // Read only while the call lasts, as a tooltip is shown.
    std::string_view tooltip = "";
    // The caller has just drawn the look the first pass would draw.
    bool firstLookDrawn = false;
};

void Button(ByRef<int> x, ByRef<int> y, int width, int height, int code, ByRef<std::string> caption,
            const ButtonLook& look);
