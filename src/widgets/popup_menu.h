#pragma once

// Shows the rows state.menuLabels[1..count]; returns the row chosen, -1 for a
// left click outside, -2 for a right click outside, 0 when a panel menu
// (attach -1) was left.
int PopupMenu(int x, int y, int count, int attach);
