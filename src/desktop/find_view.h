#pragma once

// How a find looks: the matches in the item area, laid out and drawn as the
// items of a level are, and the find field in the status bar.

#include <string>
#include <vector>

#include "desktop/find_index.h"

// The whole item area: match n (from 1) at item place n, match `lit` in
// the hover look; "Aucune entrée trouvée" when there is none.
void DrawFindList(const FindIndex& index, const std::vector<int>& matches, int lit);
void DrawFoundItem(const FindIndex& index, const std::vector<int>& matches, int n, bool lit);
// The text typed so far, and the level that holds the lit match.
void DrawFindField(const std::string& text, const FindIndex& index, const std::vector<int>& matches,
                   int lit);
// The match (from 1) whose item place holds the point, 0 for none.
int FoundItemAt(int x, int y, int count);
