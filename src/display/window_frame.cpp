#include "display/window_frame.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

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

// First and last differing pixel of `width` pixels of a row; false when they
// are equal.
bool RowChange(const uint8_t* before, const uint8_t* after, int width, int& first, int& last) {
    if (std::memcmp(before, after, size_t(width)) == 0) return false;
    first = 0;
    while (before[first] == after[first]) ++first;
    last = width - 1;
    while (before[last] == after[last]) --last;
    return true;
}

}  // namespace

namespace {

// Rows of a picture from a first one, each `stride` pixels on from the last.
struct PictureRows {
    const uint8_t* first;
    size_t stride;
    const uint8_t* Row(int index) const { return first + size_t(index) * stride; }
};

// The rectangles of rows `first` to `end` of two pictures, compared in
// columns `left` up to `left + width` (where each picture's rows begin),
// appended.
void AddChangedRows(PictureRows before, PictureRows after, int first, int end, int left, int width,
                    std::vector<FrameRect>& rects) {
    bool open = false;
    int runLeft = 0, runRight = 0;
    for (int y = first; y < end; ++y) {
        int from = 0, to = 0;
        if (!RowChange(before.Row(y - first), after.Row(y - first), width, from, to)) {
            open = false;
            continue;
        }
        from += left;
        to += left;
        if (!open) {
            rects.push_back({from, y, 0, 0});
            runLeft = from;
            runRight = to;
            open = true;
        }
        runLeft = std::min(runLeft, from);
        runRight = std::max(runRight, to);
        rects.back() = {runLeft, rects.back().y, runRight - runLeft + 1, y - rects.back().y + 1};
    }
}

}  // namespace

std::vector<FrameRect> ChangedRects(const std::vector<uint8_t>& before,
                                    const std::vector<uint8_t>& after) {
    std::vector<FrameRect> rects;
    if (before.size() != after.size()) return {{0, 0, screenWidth, screenHeight}};
    AddChangedRows({before.data(), screenWidth}, {after.data(), screenWidth}, 0, screenHeight, 0,
                   screenWidth, rects);
    return rects;
}

std::vector<FrameRect> FrameBuilder::Build(const Machine& pc, bool blinkOn, bool screenUnchanged) {
    const VgaState& vga = pc.vga;
    std::array<uint32_t, 17> colours{};
    for (int i = 0; i < 16; ++i) colours[i] = Widen(vga.palette[i]);
    colours[band] = black;
    PointerArea pointer = vga.graphicsMode ? PointerAreaOf(pc) : PointerArea{};
    if (screenUnchanged && built_ && graphics_ && vga.graphicsMode && colours == colours_)
        return MovePointer(pc, pointer);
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
    pointer_ = pointer;
    std::swap(previous_, picture_);
    Paint(rects);
    return rects;
}

namespace {

struct RowSpan {
    int first, end;
};

// What the pointer's two places cover: their rows, as one span where they
// meet or two in order, and the columns of both.
struct CoveredRows {
    std::array<RowSpan, 2> spans{};
    int count = 0;
    int left = screenWidth, right = 0;
    std::span<const RowSpan> Spans() const { return {spans.data(), size_t(count)}; }
    int Width() const { return right - left; }
};

CoveredRows CoveredBy(const PointerArea& was, const PointerArea& now) {
    CoveredRows covered;
    for (const PointerArea& area : {was, now}) {
        if (area.Empty()) continue;
        covered.left = std::min(covered.left, area.left);
        covered.right = std::max(covered.right, area.right);
        RowSpan& first = covered.spans[0];
        if (covered.count == 1 && area.top <= first.end && area.bottom >= first.first) {
            first = {std::min(first.first, area.top), std::max(first.end, area.bottom)};
        } else {
            covered.spans[covered.count++] = {area.top, area.bottom};
        }
    }
    if (covered.count == 2 && covered.spans[1].first < covered.spans[0].first)
        std::swap(covered.spans[0], covered.spans[1]);
    return covered;
}

}  // namespace

// The screen as last built, the pointer alone moved: only where it was and
// where it now is is put back from the adapter, drawn over and compared, in
// place. Both places are taken in the columns of both, so that rows they
// share give one rectangle, as a whole comparison gives.
std::vector<FrameRect> FrameBuilder::MovePointer(const Machine& pc, const PointerArea& now) {
    const CoveredRows covered = CoveredBy(pointer_, now);
    const int left = covered.left, width = covered.Width();
    saved_.clear();
    for (const RowSpan& span : covered.Spans()) {
        for (int y = span.first; y < span.end; ++y) {
            const size_t at = size_t(y) * screenWidth + size_t(left);
            saved_.insert(saved_.end(), &previous_[at], &previous_[at] + width);
            std::copy_n(&pc.vga.pixels[at], width, &previous_[at]);
        }
    }
    OverlayPointer(pc, previous_);
    std::vector<FrameRect> rects;
    size_t at = 0;
    for (const RowSpan& span : covered.Spans()) {
        const size_t rowStart = size_t(span.first) * screenWidth + size_t(left);
        AddChangedRows({&saved_[at], size_t(width)}, {&previous_[rowStart], screenWidth},
                       span.first, span.end, left, width, rects);
        at += size_t(span.end - span.first) * size_t(width);
    }
    pointer_ = now;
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
