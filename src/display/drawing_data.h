#pragma once

// What the display draws texts and icons from, as loaded from the system's
// files: the small font [glyph][row][column], the large font
// [glyph][row][column] (each width in [glyph][0][0], the height in
// [0][0][0]) and the icon store [slot][column][row] (the side in
// [slot][0][0]). Empty until loaded; a reset of the machine empties it.

#include <cstdint>

#include "core/limits.h"

struct DrawingData {
    int16_t smallFont[94][9][7] = {};
    int16_t largeFont[122][12][12] = {};
    int16_t iconStore[iconSlots + 1][largestIconSide + 1][largestIconSide + 1] = {};
};

// Read at every pixel of a text or an icon, so an inline reference to a plain
// global rather than a guarded static.
extern DrawingData theDrawingData;
inline DrawingData& Drawing() { return theDrawingData; }

// What is drawn from the arrays (each glyph's rows of ink, each icon's rows)
// is worked out once and kept until this count moves: the loaders and a
// reset of the machine move it, and so must any code that writes the arrays
// itself once something has been drawn from them.
extern uint32_t drawingDataVersion;
inline void DrawingDataChanged() { ++drawingDataVersion; }
