#pragma once

#include "core/shared_state.h"

// Shows the drop-down menu of the panel button state.menuCode and stores the
// choice (menuCommand, recentChoice, favouriteChoice).
void OpenPanelMenu();
// Carries out the stored choice.
Resume Dispatch();
