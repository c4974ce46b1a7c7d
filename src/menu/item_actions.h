#pragma once

#include <string>

// Performs state.itemAction (1 edit, 2 delete, 3 add to favourites) on the
// entry at this combined position of the current level.
int RunItemAction(int position);
// kind 1 group, 2 program; index within its list. Changes the files only.
bool DeleteEntry(const std::string& levelPath, int kind, int index, int groupCount,
                 int programCount);
