#pragma once

#include <string>

// Reads a picture file into slot 1..15 of the icon store; false with the
// French cause in `error` when it cannot be read.
bool LoadPicture(const std::string& fileName, int slot, std::string& error);
// The side of the picture in a slot, 0 for an empty one.
int PictureSide(int slot);
void DrawPicture(int x, int y, int slot);
// Reads and draws a picture straight from its file; a file that cannot be
// read draws nothing.
void DrawPictureFile(int x, int y, const std::string& fileName);
