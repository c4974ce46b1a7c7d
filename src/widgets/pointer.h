#pragma once

// Shape 0 pointing hand, 1 arrow, 2 hourglass.
void SetPointerShape(int shape);
// The arrow again after a panel menu button was left or used.
void ResetMenuPointer();
