#pragma once

// The current level, the favourites, the recent list and the free group
// directories, and the four menu files that keep them (init.cfg, dirinfo.cfg,
// Libre.mnu, Recent.cfg: CR LF lines in code page 437). Every reader refuses a
// damaged file and leaves memory as it was; every writer replaces its file
// whole. On failure state.fileError holds the cause, in French.

#include <string>

bool LoadLevel();
bool ReadFreeDirs();
bool SaveMainMenu();
bool SaveGroupFile(const std::string& header1, const std::string& header2);
bool SaveLevel();
bool LoadRecents();
bool SaveRecents();

// The current level's file of this name: homeDir\name at the main menu,
// homeDir\groupPath + name in a group.
std::string LevelFilePath(const std::string& fileName);

// Why a write of this file failed, in French: a path through a symbolic
// link is refused, anything else could not be written.
std::string WriteFailureCause(const std::string& path);
