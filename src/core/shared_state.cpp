/*
 * Holds the program's one state object; the colours are derived from appearance, so changing it
 * requires ApplyColourScheme again.
 */
#include "core/shared_state.h"

SharedState state;

void ResetSharedState() { state = SharedState{}; }

void ApplyColourScheme() {
    bool lightGrey = state.appearance == 1;
    state.panelColour = lightGrey ? 7 : 3;
    state.accentColour = lightGrey ? 15 : 13;
    state.separatorStyle = lightGrey ? 1 : 3;
}
