#pragma once

// The picture the window host shows and where it goes in the window, free
// of SDL: the 640 x 480 frame in true colour, the rectangles in which two
// frames differ, and the integer scale and place of the frame in a window.

#include <cstdint>
#include <vector>

struct Machine;

using Frame = std::vector<uint32_t>;  // 640 x 480, 0xAARRGGBB, row by row

// The graphics screen, or the 640 x 400 text screen centred between black
// bands, with the pointer laid over it; blinking text shows its ink only
// while `blinkOn`.
void BuildFrame(const Machine& pc, bool blinkOn, Frame& frame);

struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FrameRect&) const = default;
};

// Rectangles that together cover every pixel in which the frames differ:
// each run of differing rows is one rectangle as wide as its changes.
std::vector<FrameRect> ChangedRects(const Frame& before, const Frame& after);

struct Letterbox {
    int scale = 1;
    int left = 0, top = 0;  // of the scaled frame in the window's pixels
};

// The largest integer scale at which the frame fits the window's pixels
// (at least 1), centred.
Letterbox FitFrame(int pixelWidth, int pixelHeight);

// The window's first scale: the one asked for, or the largest that fits the
// display's usable area (a title bar's height kept free), never larger than
// that and never below 1.
int FirstScale(int requested, int usableWidth, int usableHeight);
