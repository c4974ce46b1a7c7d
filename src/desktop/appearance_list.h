#pragma once

#include "core/resume.h"

// "Apparence": a small movable list of the two colour schemes with the
// current one selected. Up and Down move the selection; Enter or a click on
// a row writes that scheme to init.cfg and shows every screen in it;
// Escape or "Annuler" closes the list unchanged.
Resume ChooseAppearance();
