#pragma once

#include <string>

// Mode 0: C:\ current, text mode, end. Mode 1: the report of an interrupted
// loading, naming state.loadingFile and the cause; ends with status 1.
[[noreturn]] void ExitProgram(int mode, const std::string& cause = "");
