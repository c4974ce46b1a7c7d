#pragma once

#include "core/shared_state.h"

// Shows the drop-down menu of the panel button state.menuCode and stores the
// choice (menuCommand, recentChoice, favouriteChoice).
void OpenPanelMenu();
// The same menu opened from the keyboard: it stays open without the pointer.
void OpenPanelMenuByKey(int code);
// Carries out the stored choice.
Resume Dispatch();
