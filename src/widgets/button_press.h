#pragma once

// The press of a button as a rule free of drawing and polling: from what the
// button knows and one reading of the mouse (pointer over the button or not,
// left button down or up), what it knows next and what it must show.

// What a button knows of a press from one reading to the next.
struct PressState {
    bool seenInside = false;    // the pointer came over the button with the button up
    bool pressedShown = false;  // the pressed look is on the screen
    bool armed = false;         // a release over the button now is a click
    bool slidOff = false;       // the press slid off and the look was put back
};

enum class PressAction {
    none,
    showPressed,  // draw the pressed look
    showSlidOff,  // draw the look of a press held off the button
    click,        // draw the normal look and report the click
    notOurs,      // a press that began elsewhere came over the button: end the call
    heldOutside,  // a press held outside a button the pointer never came over
};

struct PressStep {
    PressState next;
    PressAction action = PressAction::none;
};

PressStep NextPressState(PressState state, bool inside, bool down);
