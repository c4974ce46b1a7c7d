#pragma once

// The current level, the favourites, the recent list and the free group
// directories, and the four menu files that keep them (init.cfg, dirinfo.cfg,
// Libre.mnu, Recent.cfg: CR LF lines in code page 437). Every reader refuses a
// damaged file and leaves memory as it was; every writer replaces its file
// whole. On failure state.fileError holds the cause, in French.

#include <string>
#include <vector>

#include "core/records.h"

// One level as its file holds it. The main menu's (groupPath "") also holds
// the home directory, the favourites and the appearance; a group's file its
// two header lines (its name and its dir). Lists count from 1.
struct LevelContents {
    std::string homeDir;
    std::string header1;
    std::string header2;
    std::vector<GroupEntry> groups{1};
    std::vector<ProgramEntry> programs{1};
    std::vector<ProgramEntry> favourites{1};
    int appearance = 0;
};

// Any level read or written as a value, the current level left alone: ""
// or the French cause (also left in state.fileError). A failed read leaves
// `level` as it was.
std::string ReadLevel(const std::string& groupPath, LevelContents& level);
std::string WriteLevel(const std::string& groupPath, const LevelContents& level);

// The current level as memory holds it (header lines empty).
LevelContents HeldLevel();
// `level` written as the current level's file: a group keeps the header
// lines its file has. Refused while the lists in memory belong to another
// level (the current one failed to load).
bool SaveLevelAs(const LevelContents& level);

// The current level read into memory, or written from it.
bool LoadLevel();
bool SaveLevel();
// SaveLevel at the main menu; nothing to do in a group.
bool SaveMainMenu();
bool ReadFreeDirs();
bool LoadRecents();
// Recent.cfg is in place on return; its directory is flushed by the next
// FlushReplacedDirectories (see display/platform.h), and RecentsHeld then
// tells whether that went to disk.
bool SaveRecents();
bool RecentsHeld();

// The current level's file of this name: homeDir\name at the main menu,
// homeDir\groupPath + name in a group.
std::string LevelFilePath(const std::string& fileName);
std::string LevelFilePath(const std::string& groupPath, const std::string& fileName);

// Why a write of this file failed, in French: a path through a symbolic
// link is refused, anything else could not be written.
std::string WriteFailureCause(const std::string& path);
