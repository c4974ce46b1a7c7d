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

namespace {

// The rectangles of rows `first` to `end` of two pictures (each given from
// that first row on), appended.
void AddChangedRows(const uint8_t* before, const uint8_t* after, int first, int end,
                    std::vector<FrameRect>& rects) {
    bool open = false;
    int left = 0, right = 0;
    for (int y = first; y < end; ++y) {
        int from = 0, to = 0;
        const size_t row = size_t(y - first) * screenWidth;
        if (!RowChange(&before[row], &after[row], from, to)) {
            open = false;
            continue;
        }
        if (!open) {
            rects.push_back({from, y, 0, 0});
            left = from;
            right = to;
            open = true;
        }
        left = std::min(left, from);
        right = std::max(right, to);
        rects.back() = {left, rects.back().y, right - left + 1, y - rects.back().y + 1};
    }
}

}  // namespace

std::vector<FrameRect> ChangedRects(const std::vector<uint8_t>& before,
                                    const std::vector<uint8_t>& after) {
    std::vector<FrameRect> rects;
    if (before.size() != after.size()) return {{0, 0, screenWidth, screenHeight}};
    AddChangedRows(before.data(), after.data(), 0, screenHeight, rects);
    return rects;
}

std::vector<FrameRect> FrameBuilder::Build(const Machine& pc, bool blinkOn, bool screenUnchanged) {
    const VgaState& vga = pc.vga;
    std::array<uint32_t, 17> colours{};
    for (int i = 0; i < 16; ++i) colours[i] = Widen(vga.palette[i]);
    colours[band] = black;
    int first = 0, end = 0;
    if (vga.graphicsMode) PointerRows(pc, first, end);
    if (screenUnchanged && built_ && graphics_ && vga.graphicsMode && colours == colours_)
        return MovePointer(pc, first, end);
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
    std::vector<FrameRect> rects = built_ && colours == colours_
                                       ? ChangedRects(previous_, picture_)
                                       : std::vector<FrameRect>{{0, 0, screenWidth, screenHeight}};
    colours_ = colours;
    built_ = true;
    graphics_ = vga.graphicsMode;
    pointerFirst_ = first;
    pointerEnd_ = end;
    std::swap(previous_, picture_);
    Paint(rects);
    return rects;
}

// The screen as last built, the pointer alone moved: only the rows it left
// and the rows it now covers are put back from the adapter, drawn over and
// compared, in place.
std::vector<FrameRect> FrameBuilder::MovePointer(const Machine& pc, int first, int end) {
    struct Span {
        int first, end;
    };
    std::vector<Span> spans;
    for (Span span : {Span{pointerFirst_, pointerEnd_}, Span{first, end}}) {
        if (span.first >= span.end) continue;
        if (!spans.empty() && span.first <= spans[0].end && span.end >= spans[0].first) {
            spans[0] = {std::min(spans[0].first, span.first), std::max(spans[0].end, span.end)};
        } else {
            spans.push_back(span);
        }
    }
    if (spans.size() == 2 && spans[1].first < spans[0].first) std::swap(spans[0], spans[1]);
    saved_.clear();
    for (Span span : spans) {
        auto from = previous_.begin() + ptrdiff_t(span.first) * screenWidth;
        auto to = previous_.begin() + ptrdiff_t(span.end) * screenWidth;
        saved_.insert(saved_.end(), from, to);
        std::copy(pc.vga.pixels.begin() + (from - previous_.begin()),
                  pc.vga.pixels.begin() + (to - previous_.begin()), from);
    }
    OverlayPointer(pc, previous_);
    std::vector<FrameRect> rects;
    size_t at = 0;
    for (Span span : spans) {
        AddChangedRows(&saved_[at], &previous_[size_t(span.first) * screenWidth], span.first,
                       span.end, rects);
        at += size_t(span.end - span.first) * screenWidth;
    }
    pointerFirst_ = first;
    pointerEnd_ = end;
    Paint(rects);
    return rects;
}

void FrameBuilder::Paint(const std::vector<FrameRect>& rects) {
    frame_.resize(size_t(screenWidth) * screenHeight);
    for (const FrameRect& rect : rects) {
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            size_t start = size_t(y) * screenWidth + rect.x;
            for (size_t i = start; i < start + rect.width; ++i)
                frame_[i] = colours_[std::min<uint8_t>(previous_[i], band)];
        }
    }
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
