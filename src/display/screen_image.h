#pragma once

// What a host shows of the emulated adapter, as palette indices: the text
// screen drawn with the 8 x 16 set, and the mouse driver's pointer laid over
// either screen. Hosts draw the pointer only into their picture of the
// screen, never into the adapter's memory.

#include <cstdint>
#include <vector>

#include "display/platform.h"

struct Machine;
struct VgaState;

constexpr int textImageHeight = textRows * 16;  // 400: 25 rows of the 8 x 16 set

// 640 x 400 indices: each glyph's ink in its colour & 15 on its paper;
// blinking colours (16 to 31) show their ink, and the cursor is drawn, only
// while `blinkOn`.
std::vector<uint8_t> RenderTextScreen(const VgaState& vga, bool blinkOn);

// Everything that decides the text screen's picture: the cells' characters,
// colours and papers and the cursor; equal snapshots draw the same picture.
std::vector<uint8_t> TextScreenSnapshot(const VgaState& vga);

// True when some cell of the text screen blinks, or the cursor is shown (only then does the blink
// phase change the picture).
bool TextScreenBlinks(const VgaState& vga);

// The pointer, while the driver shows it: in graphics mode the driver's
// 16 x 16 shape at its position less the hot spot, each pixel shown as
// (pixel AND screen mask) XOR pointer mask over all four planes; in text mode
// the cell under the pointer with its colours inverted. `indices` is the
// 640 x 480 or 640 x 400 picture of the current mode.
void OverlayPointer(const Machine& pc, std::vector<uint8_t>& indices);

// The part of the graphics picture that OverlayPointer changes: columns
// `left` up to `right`, rows `top` up to `bottom`; empty while the pointer
// is hidden.
struct PointerArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
};
PointerArea PointerAreaOf(const Machine& pc);
