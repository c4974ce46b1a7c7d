#pragma once

// The rules of the navigation history and of going up one group, free of side
// effects: the main loop applies them to the shared variables.

#include <string>
#include <vector>

#include "menu/history_upkeep.h"  // NamePathStep

int CountBackslashes(const std::string& text);

// The text up to and including its nth backslash; the text itself when it
// holds fewer.
std::string CutAfterBackslash(const std::string& text, int nth);

// A new entry after the last one, whatever the position was; it becomes the
// current one. Entries that lay ahead of the position stay behind it.
void AppendHistory(std::vector<std::string>& paths, std::vector<std::string>& names, int& count,
                   int& pos, const std::string& path, const std::string& name);

// The tooltips of the back and forward buttons: the name path they lead to,
// "Menu principal" for the main menu, empty when they lead nowhere else.
std::string BackTooltip(const std::vector<std::string>& names, int pos,
                        const std::string& groupNamePath);
std::string ForwardTooltip(const std::vector<std::string>& names, int count, int pos,
                           const std::string& groupNamePath);
