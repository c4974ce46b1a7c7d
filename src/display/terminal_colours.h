#pragma once

// Terminal colours on the adapter's 16: the 16 indexed colours of a terminal
// are the adapter's own, one to one; 256-colour and RGB codes take the
// nearest of the adapter's standard colours.

#include <array>
#include <cstdint>

// The adapter's colour for terminal colour 0 to 15 (black, red, green,
// yellow, blue, magenta, cyan, white, then the bright ones).
constexpr std::array<uint8_t, 16> vgaOfAnsi = {0, 4,  2,  6,  1, 5,  3,  7,
                                               8, 12, 10, 14, 9, 13, 11, 15};

// The adapter's standard colour `vga` (0 to 15) in 8-bit components.
std::array<uint8_t, 3> VgaRgb(int vga);

// Colour 16 to 255 of the usual 256-colour table, in 8-bit components: a
// cube of six levels a component, then 24 greys.
std::array<uint8_t, 3> IndexedRgb(int index);

// The adapter colour nearest to an RGB colour.
int NearestVgaColour(uint8_t red, uint8_t green, uint8_t blue);
