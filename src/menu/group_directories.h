#pragma once

#include <string>

#include "core/records.h"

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

// Whether a group may be deleted: "" when it may, else the French refusal.
// A group whose folder is missing holds nothing and may go; one whose file
// cannot be read is kept, since what it holds is not known; one holding a
// sub-group is kept.
std::string GroupDeletionRefusal(const GroupEntry& group);

// The current level's Libre.mnu, written whole from state.freeDirs.
bool SaveFreeDirs();
// Takes the first free directory out of the current level's Libre.mnu (the
// file is rewritten at once); `dir` is left empty when none is free. Refuses
// a path that is not a trusted directory one level below groupPath.
bool TakeFreeDir(std::string& dir);
// Takes path `at` (from 1) out of state.freeDirs and rewrites the level's
// Libre.mnu; memory is left as it was when the write fails.
bool TakeFreeDirAt(int at);
// The directory for the group just appended (groupCount already counts it),
// chosen without changing anything: the first path of the level's Libre.mnu
// whose folder is missing or empty, else the first number of the level, from
// the candidate on, whose folder is missing or empty. A folder holding
// anything and a path some group uses are passed over. `listedAt` is the
// chosen path's place in state.freeDirs, 0 for a number not listed there.
bool PickNewGroupDir(std::string& dir, int& listedAt);
// Appends a deleted group's dir to the current level's Libre.mnu.
bool AppendFreeDir(const std::string& dir);
// PickNewGroupDir, then the chosen path taken out of Libre.mnu.
bool ChooseNewGroupDir(std::string& dir);
// Makes a new group's directory with its own two files: dirinfo.cfg (the
// name, the dir, then 0 0 0) and Libre.mnu (0). Refuses to take over a
// directory that already holds a group.
bool MakeGroupDirectory(const std::string& dir, const std::string& name);
// A group's folder as a DOS path: C:\orvane\1 for the dir 1\.
std::string GroupFolderPath(const std::string& dir);
