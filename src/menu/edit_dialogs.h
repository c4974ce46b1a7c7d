#pragma once

// The commands on one entry of the current level, given by its combined
// position; each returns 0 or the result of the message box that ended it,
// and ends with the level's lists read again from disk.

int EditProgramDialog(int programIndex);
int EditGroupDialog(int groupIndex);
int AddToFavourites(int position);
