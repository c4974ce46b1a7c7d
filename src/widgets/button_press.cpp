#include "widgets/button_press.h"

namespace {

PressStep WhileDown(PressState state, bool inside) {
    if (inside) {
        if (!state.seenInside) return {state, PressAction::notOurs};
        if (state.pressedShown) return {state, PressAction::none};
        return {{true, true, true, false}, PressAction::showPressed};
    }
    if (!state.seenInside) return {state, PressAction::heldOutside};
    // Sliding back on shows the pressed look again and re-arms, even when
    // the pointer was seen outside for a single reading only.
    state.pressedShown = false;
    if (state.slidOff) return {state, PressAction::none};
    state.armed = false;
    state.slidOff = true;
    return {state, PressAction::showSlidOff};
}

}  // namespace

PressStep NextPressState(PressState state, bool inside, bool down) {
    if (down) return WhileDown(state, inside);
    state.seenInside = inside;
    if (state.armed) {
        state.armed = state.pressedShown = false;
        return {state, PressAction::click};
    }
    state.slidOff = false;
    return {state, PressAction::none};
}
