/*
 * Polls the mouse into the shared state, then returns those values as one reading.
 */
#include "widgets/mouse_reading.h"

#include "core/shared_state.h"
#include "display/platform.h"

MouseReading ReadMouse() {
    MouseStatus(state.leftButton, state.rightButton, state.mouseX, state.mouseY);
    return {state.leftButton, state.rightButton, state.mouseX, state.mouseY};
}
