#pragma once

#include <string>

// Picks a file by walking the directories of the drive; returns its full DOS
// path, or "" when the browser was closed. The home directory is current again
// on return. wanted "execute" stands for exe, com, bat and executable files.
std::string BrowseFile(const std::string& title, const std::string& wanted);
