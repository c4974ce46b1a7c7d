#pragma once

#include <string>

#include "core/by_ref.h"

// A real position to the nearest integer, halves to the even neighbour.
int nearest(double value);

// The box spans columns x..x + width and rows y - height..y (y is the BOTTOM).
// Writes back a shortened caption, and captionColour 15 for style -11.
void DrawFrame(int x, int y, int width, int height, int style, int fillColour,
               ByRef<std::string> caption, ByRef<int> captionColour, int picture);

// The caption of a style 6 or -6 frame alone, with its picture: what
// DrawFrame draws after erasing the box, for a box the caller knows already
// holds the colour the erase would give it.
void DrawErasedFrameCaption(int x, int y, int width, int height, int style,
                            ByRef<std::string> caption, ByRef<int> captionColour, int picture);
