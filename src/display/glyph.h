#pragma once

// Arrow glyphs (codes 2, -2, 11, -11, 1, -1, 22, -22) and two-line separators
// (styles 1 to 6).
void DrawGlyph(int x, int y, int code, int colour);
void DrawSeparator(int x, int y, int length, int style);
