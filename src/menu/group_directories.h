#pragma once

#include <string>

// A group's dir is trusted only in the shape the system makes it: components
// of digits, each ending with a backslash (11\, 11\23\).
bool IsTrustedGroupDir(const std::string& dir);

// The candidate path for a new group: groupPath, groupDepth + 1, the new
// groupCount, a backslash.
std::string CandidateGroupDir(const std::string& groupPath, int groupDepth, int newGroupCount);

// One level up: groupDepth down by one, groupPath cut after its
// groupDepth-th backslash (empty at depth 0).
void GoUpLevel(std::string& groupPath, int& groupDepth);
