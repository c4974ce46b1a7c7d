#pragma once

#include "core/resume.h"

// Keys on the main screen: the arrows move a highlight over the items, Enter
// opens or runs the highlighted item (or opens the panel menu Tab reached),
// Backspace goes up a level, Escape to the main menu, Tab walks the panel
// menu buttons, Alt+letter opens a panel menu. A key that stands for a
// button stores that button's code in clickedCode, for the pass to act on.
Resume TakeMainScreenKey();

// The item list was drawn afresh: no item is highlighted any more, and the
// panel button Tab reached is drawn as usual.
void ForgetKeyboardHighlight();
