#pragma once

// The picture the window host shows and where it goes in the window, free
// of SDL: the 640 x 480 frame in true colour, the rectangles in which two
// frames differ, and the integer scale and place of the frame in a window.

#include <array>
#include <cstdint>
#include <vector>

#include "display/screen_image.h"

struct Machine;

using Frame = std::vector<uint32_t>;  // 640 x 480, 0xAARRGGBB, row by row

struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FrameRect&) const = default;
};

// Rectangles that together cover every pixel in which two 640 x 480 pictures
// differ: each run of differing rows is one rectangle as wide as its changes.
std::vector<FrameRect> ChangedRects(const std::vector<uint8_t>& before,
                                    const std::vector<uint8_t>& after);

// The frame of the graphics screen, or of the 640 x 400 text screen centred
// between black bands, with the pointer laid over it. Only what changed
// since the last frame is worked out again.
class FrameBuilder {
public:
    // Brings the frame up to date; the rectangles in which it changed (all
    // of it the first time, and after a change of the palette). With
    // `screenUnchanged` (the adapter's pixels as at the last build) only
    // where the pointer was and is are looked at.
    std::vector<FrameRect> Build(const Machine& pc, bool blinkOn, bool screenUnchanged = false);
    const Frame& frame() const { return frame_; }

private:
    std::vector<FrameRect> MovePointer(const Machine& pc, const PointerArea& now);
    void Paint(const std::vector<FrameRect>& rects);

    std::vector<uint8_t> picture_, previous_;  // palette indices; 16 for the bands
    std::vector<uint8_t> saved_;               // where the pointer was and is, as it was
    std::array<uint32_t, 17> colours_{};
    bool built_ = false;
    bool graphics_ = false;
    PointerArea pointer_;  // what the pointer covered
    Frame frame_;
};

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
