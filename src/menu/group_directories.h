#pragma once

#include <string>

// A group's dir is trusted only in the shape the system makes it: components
// of digits, each ending with a backslash (11\, 11\23\).
bool IsTrustedGroupDir(const std::string& dir);
// A level's path may be read and written: empty for the main menu (the home
// directory itself), else a trusted group dir. A refusal leaves its cause in
// state.fileError.
bool GroupPathTrusted(const std::string& groupPath);

// The candidate path for a new group: groupPath, groupDepth + 1, the new
// groupCount, a backslash.
std::string CandidateGroupDir(const std::string& groupPath, int groupDepth, int newGroupCount);

// One level up: groupDepth down by one, groupPath cut after its
// groupDepth-th backslash (empty at depth 0).
void GoUpLevel(std::string& groupPath, int& groupDepth);

// The current level's Libre.mnu, written whole from state.freeDirs.
bool SaveFreeDirs();
// Takes the first free directory out of the current level's Libre.mnu (the
// file is rewritten at once); `dir` is left empty when none is free. Refuses
// a path that is not a trusted directory one level below groupPath.
bool TakeFreeDir(std::string& dir);
// Appends a deleted group's dir to the current level's Libre.mnu.
bool AppendFreeDir(const std::string& dir);
// The directory for the group just appended (groupCount already counts it):
// a free one of the level if there is one, else the candidate.
bool ChooseNewGroupDir(std::string& dir);
// Makes a new group's directory with its own two files: dirinfo.cfg (the
// name, the dir, then 0 0 0) and Libre.mnu (0). Refuses to take over a
// directory that already holds a group.
bool MakeGroupDirectory(const std::string& dir, const std::string& name);
