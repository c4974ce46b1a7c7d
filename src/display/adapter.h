#pragma once

// Adapter internals shared by the display layer's own files: the text
// output that WriteTextLine uses.

#include <array>
#include <cstdint>
#include <cstring>

#include "display/machine.h"

// The adapter's power-on palette: the standard 16 colours, 6 bits a
// component.
inline constexpr std::array<std::array<uint8_t, 3>, 16> standardPalette = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

void LoadDefaultPalette(VgaState& vga);

// Rows of the text grid in the current mode: 25 in text mode, 30 (480 / 16)
// in graphics mode.
int TextGridRows();
// Puts a character in a cell (both from 1) in the current text colour; in
// graphics mode it is drawn with the 8 x 16 set over a colour-0 cell.
void PutTextCell(int row, int column, uint8_t character);
// Moves every row up by one and blanks the last.
void ScrollTextUp();
// Marks the screen changed for the host: all of it, or the pixels of a box
// (clipped to the screen) that a routine drew.
void ScreenChanged();
void ScreenChanged(const ScreenBox& drawn);

// SetPixel without marking the screen changed, for the routines that draw a
// whole text or picture a pixel at a time and mark it once at the end.
inline void PlotPixel(int x, int y, int colour) {
    if (x < 0 || x >= screenWidth || y < 0 || y >= screenHeight) return;
    Pc().vga.pixels[y * screenWidth + x] = static_cast<uint8_t>(colour & 15);
}

// Sixteen pixels of a row, as one value.
using PixelRun = uint8_t __attribute__((vector_size(16)));

inline PixelRun PixelRunAt(const uint8_t* pixels) {
    PixelRun run;
    std::memcpy(&run, pixels, sizeof run);
    return run;
}

// Sixteen pixels at a time: `ink` goes where the bytes of `mask` are set,
// the rest keep what they hold.
inline void BlendPixels(uint8_t* pixels, PixelRun mask, PixelRun ink) {
    PixelRun held = (PixelRunAt(pixels) & ~mask) | (ink & mask);
    std::memcpy(pixels, &held, sizeof held);
}
