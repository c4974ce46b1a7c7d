#pragma once

// How a DOS path on drive C: becomes a path of the host directory that
// stands for the drive. Used by the DOS services and the command interpreter.

#include <string>

struct ResolvedPath {
    std::string dos;   // absolute, upper case: C:\ORVANE\INIT.CFG
    std::string host;  // UTF-8 path below the drive's host directory
};

// False for another drive or a path that cannot name a file. Each component
// is matched exactly when it exists, else without regard to case, else used
// as written (a file about to be created).
bool ResolveDosPath(const std::string& path, ResolvedPath& resolved);
