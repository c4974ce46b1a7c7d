#pragma once

#include "core/shared_state.h"

// Both end with a redraw of the main screen (Resume::itemList), except after
// the "maximum" message (Resume::goOn).
Resume NewGroupDialog();
Resume NewProgramDialog();
// Gives the group appended last its directory and files and rewrites the
// level; false (with an "Erreur" message shown) when that cannot be done.
bool CreateGroupDirectory();
