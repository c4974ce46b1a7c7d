#pragma once

#include "core/shared_state.h"

// The "Gestionnaire" window; ends at the main menu with the history emptied
// and the main screen redrawn.
Resume OpenManager();
