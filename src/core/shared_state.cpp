#include "core/shared_state.h"

SharedState state;

void ResetSharedState() { state = SharedState{}; }
