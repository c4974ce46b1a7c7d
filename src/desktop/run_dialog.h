#pragma once

#include <string>

#include "core/shared_state.h"

// "Lancer": a location typed in a field, or picked with F1 in the file
// browser (kept in state.runLocation for the next time), then launched.
// An empty answer redraws the main screen (Resume::itemList).
Resume RunDialog();

// Where a typed location starts: the text before its last backslash (the
// root for C:\PROG.EXE or \PROG.EXE), and "" (the current directory) without one.
std::string StartDirOfLocation(const std::string& location);
