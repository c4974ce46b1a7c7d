#pragma once

#include <vector>

#include "core/limits.h"
#include "core/records.h"

// Records a launched entry at the end of the recent list unless one with the
// same name and location (exactly) is there already; in a full list the new
// entry takes the place of the last one. True when the list changed, so that
// Recent.cfg must be written.
bool RecordRecent(std::vector<ProgramEntry>& recents, int& recentCount, const ProgramEntry& entry);
