#pragma once

#include <string>

#include "core/resume.h"

// Typing a letter on the main screen: a small find field in the status bar,
// and the item area listing every group and program of the whole menu that
// matches, best first. Enter opens or runs the lit match (at first the
// first), the arrows choose, a click takes the match under the pointer,
// Escape (or the field emptied) goes back to the level as it was.
Resume RunFind(const std::string& firstKey);

// A key that opens the find field: a letter or a digit.
bool StartsFind(const std::string& key);
