#pragma once

// On a drive that has no C:\orvane at all, the home directory is made as a
// copy of the installed sample home, so that a first start shows a menu.
// A home that exists is never touched, however incomplete.

#include <string>
#include <vector>

// The real path of the running program (through /proc/self/exe), empty when
// it cannot be read.
std::string RunningExecutable();

// Where the sample home may be, found from the program's own place: the
// installed layout (bin/../share/orvane/home), then the build tree, which
// keeps a copy of it beside the program (share/orvane/home).
std::vector<std::string> SampleHomeCandidates(const std::string& executable);

// Copies the first candidate that exists to `driveC`/orvane when the drive has
// no such entry (in any letter case), and then says in `created` (English)
// where the home was made; `created` stays empty when nothing was made. False
// with `error` (English) when no candidate exists or the copy failed; nothing
// half-made is left behind.
bool CreateHomeOnFirstRun(const std::string& driveC, const std::vector<std::string>& candidates,
                          std::string& created, std::string& error);
