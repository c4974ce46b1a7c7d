#pragma once

// On a drive that has no C:\orvane at all, the home directory is made as a
// copy of the installed sample home, so that a first start shows a menu.
// A home that exists is never touched, however incomplete.

#include <string>
#include <vector>

// Where the sample home may be: beside the executable in an installed layout
// (../share/orvane/home), then the one compiled in.
std::vector<std::string> SampleHomeCandidates();

// Copies the first candidate that exists to `driveC`/orvane when the drive has
// no such entry (in any letter case). False with `error` (English) when the
// copy failed; nothing half-made is left behind.
bool CreateHomeOnFirstRun(const std::string& driveC, const std::vector<std::string>& candidates,
                          std::string& error);
