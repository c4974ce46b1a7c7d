#pragma once

// The navigation history kept true to the menu: the levels it lists are
// groups' directories, so deleting or renaming a group changes it too.

#include <string>
#include <vector>

// What opening a group adds to the name path: its name proper-cased and a
// backslash. A backslash inside the name is shown as a slash, so that the
// name path keeps one backslash a level and going up cuts it right.
std::string NamePathStep(const std::string& groupName);

// The entries of the group at `dir` and of the groups inside it go, so that
// no entry leads to a directory that a later group may take over; the
// position moves to the entry it was on, or to the kept one before it.
void ForgetGroupInHistory(std::vector<std::string>& paths, std::vector<std::string>& names,
                          int& count, int& pos, const std::string& dir);

// Entries at `dir` and inside it show the group's new name at its level.
void RenameGroupInHistory(const std::vector<std::string>& paths, std::vector<std::string>& names,
                          int count, const std::string& dir, const std::string& newName);
