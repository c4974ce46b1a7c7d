#pragma once

// What the DOS services share with the whole-file writes beside them.

#include <string>

#include "display/dos_paths.h"

// Resolved for a change: refused (ELOOP) when it would pass through a link.
bool ResolveForChange(const std::string& path, ResolvedPath& resolved);
// Counted for FileChangeCount.
void NoteFileChange();
