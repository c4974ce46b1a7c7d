#include "display/window_frame.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "display/machine.h"
#include "display/screen_image.h"

namespace {

constexpr uint32_t black = 0xFF000000u;
constexpr int textTop = (screenHeight - textImageHeight) / 2;
constexpr int titleBarAllowance = 32;  // pixels a window manager's title bar may take

uint32_t Widen(const std::array<uint8_t, 3>& dac) {
    auto widen = [](uint8_t v) { return uint32_t((v & 63) * 255 + 31) / 63; };
    return black | widen(dac[0]) << 16 | widen(dac[1]) << 8 | widen(dac[2]);
}

constexpr uint8_t band = 16;  // the black above and below the text screen

// First and last differing pixel of a row; false when the rows are equal.
bool RowChange(const uint8_t* before, const uint8_t* after, int& first, int& last) {
    if (std::memcmp(before, after, screenWidth) == 0) return false;
    first = 0;
    while (before[first] == after[first]) ++first;
    last = screenWidth - 1;
    while (before[last] == after[last]) --last;
    return true;
}

}  // namespace

std::vector<FrameRect> ChangedRects(const std::vector<uint8_t>& before,
                                    const std::vector<uint8_t>& after) {
    std::vector<FrameRect> rects;
    if (before.size() != after.size()) return {{0, 0, screenWidth, screenHeight}};
    bool open = false;
    int left = 0, right = 0;
    for (int y = 0; y < screenHeight; ++y) {
        int first = 0, last = 0;
        const size_t row = size_t(y) * screenWidth;
        if (!RowChange(&before[row], &after[row], first, last)) {
            open = false;
            continue;
        }
        if (!open) {
            rects.push_back({first, y, 0, 0});
            left = first;
            right = last;
            open = true;
        }
        left = std::min(left, first);
        right = std::max(right, last);
        rects.back() = {left, rects.back().y, right - left + 1, y - rects.back().y + 1};
    }
    return rects;
}

std::vector<FrameRect> FrameBuilder::Build(const Machine& pc, bool blinkOn) {
    const VgaState& vga = pc.vga;
    picture_.resize(size_t(screenWidth) * screenHeight);
    if (vga.graphicsMode) {
        std::copy(vga.pixels.begin(), vga.pixels.end(), picture_.begin());  // 0 to 15 each
        OverlayPointer(pc, picture_);
    } else {
        std::vector<uint8_t> text = RenderTextScreen(vga, blinkOn);
        OverlayPointer(pc, text);
        std::fill(picture_.begin(), picture_.end(), band);
        std::copy(text.begin(), text.end(), picture_.begin() + size_t(textTop) * screenWidth);
    }
    std::array<uint32_t, 17> colours{};
    for (int i = 0; i < 16; ++i) colours[i] = Widen(vga.palette[i]);
    colours[band] = black;
    std::vector<FrameRect> rects = built_ && colours == colours_
                                       ? ChangedRects(previous_, picture_)
                                       : std::vector<FrameRect>{{0, 0, screenWidth, screenHeight}};
    colours_ = colours;
    built_ = true;
    frame_.resize(size_t(screenWidth) * screenHeight);
    for (const FrameRect& rect : rects) {
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            size_t start = size_t(y) * screenWidth + rect.x;
            for (size_t i = start; i < start + rect.width; ++i)
                frame_[i] = colours_[std::min<uint8_t>(picture_[i], band)];
        }
    }
    std::swap(previous_, picture_);
    return rects;
}

Letterbox FitFrame(int pixelWidth, int pixelHeight) {
    Letterbox box;
    box.scale = std::max(1, std::min(pixelWidth / screenWidth, pixelHeight / screenHeight));
    box.left = (pixelWidth - screenWidth * box.scale) / 2;
    box.top = (pixelHeight - screenHeight * box.scale) / 2;
    return box;
}

int FirstScale(int requested, int usableWidth, int usableHeight) {
    int fitting = std::max(
        1, std::min(usableWidth / screenWidth, (usableHeight - titleBarAllowance) / screenHeight));
    return requested > 0 ? std::min(requested, fitting) : fitting;
}
