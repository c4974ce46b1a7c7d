#pragma once

#include <string>

// A movable dialog whose one answer is its "Ok" button at the bottom right,
// or Escape: drawContents draws what it shows whenever the window is drawn
// afresh, and closing puts back the screen behind it.
void ShowOkDialog(int width, int height, const std::string& title, int level,
                  void (*drawContents)());
