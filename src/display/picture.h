#pragma once

#include <string>

// Reads a picture file into slot 1..15 of state.iconStore and sets
// state.loadingFile; false with state.fileError set when it cannot be read.
bool LoadPicture(const std::string& fileName, int slot);
void DrawPicture(int x, int y, int slot);
// Reads and draws a picture straight from its file; a file that cannot be
// read draws nothing.
void DrawPictureFile(int x, int y, const std::string& fileName);
