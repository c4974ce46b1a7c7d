#pragma once

#include <string>

// Edits a line of text in the 8 x 16 set; the result goes to state.fieldText
// (empty after Escape, ",<F1>," after F1 when allowF1 is -1).
void TextField(int x, int y, int width, int maxLength, int colour, int upperCase,
               const std::string& initialText, int allowF1);

// True when a path picked in the file browser fits a field holding at most
// maxLength characters; otherwise a message box says it is too long, so that
// a picked path is never cut short.
bool PickedPathFits(const std::string& path, int maxLength);
