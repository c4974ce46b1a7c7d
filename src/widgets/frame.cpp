#include "widgets/frame.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/shared_state.h"
#include "display/glyph.h"
#include "display/picture.h"
#include "display/platform.h"
#include "display/text.h"

namespace {

// Twice the value is whole: the value itself, or the even one of the two
// whole numbers it lies halfway between.
int NearestOfHalves(long twice) {
    long lower = (twice >= 0 ? twice : twice - 1) / 2;  // rounded down
    if (twice % 2 == 0 || lower % 2 == 0) return static_cast<int>(lower);
    return static_cast<int>(lower + 1);
}

}  // namespace

int nearest(double value) {
    // Positions are mostly whole numbers and halves, built from whole
    // coordinates and sizes halved; those need no floor.
    double twice = value * 2;
    if (std::fabs(twice) < 1e9) {
        long whole = static_cast<long>(twice);
        if (static_cast<double>(whole) == twice) return NearestOfHalves(whole);
    }
    // Halves go to the even neighbour whatever the floating-point rounding mode.
    double lower = std::floor(value);
    double fraction = value - lower;
    if (fraction > 0.5) return static_cast<int>(lower) + 1;
    if (fraction < 0.5) return static_cast<int>(lower);
    long whole = static_cast<long>(lower);
    return static_cast<int>(whole % 2 == 0 ? whole : whole + 1);
}

namespace {

// The four edges of the box, named as the looks are described.
struct Edges {
    int L, R, T, B;
};

// Where the caption text (tx, ty) and the glyph or picture (gx, gy) sit.
struct CaptionOffsets {
    int tx, ty, gx, gy;
};

CaptionOffsets OffsetsOf(int style) {
    switch (style) {
        case -61:
        case -64:
        case -60:
        case 0:
        case 2:
        case -82:
        case 4:
        case -6:
        case 6:
        case 100:
        case -3:
        case -4:
            return {1, 7, 1, 7};
        case -63:
        case 1:
        case -83:
        case 9:
        case 3:
        case 5:
            return {2, 6, 2, 6};
        case -11:
        case -12:
        case -122:
            return {0, 7, 1, 7};
        default:
            return {0, 0, 0, 0};
    }
}

void Bevel3(const Edges& e, int c1, int c2, int c3) {
    DrawLine(e.L, e.B, e.R, e.B, c1);
    DrawLine(e.R, e.B, e.R, e.T, c1);
    DrawLine(e.L, e.B - 1, e.L, e.T, c2);
    DrawLine(e.L, e.T, e.R - 1, e.T, c2);
    DrawLine(e.L + 1, e.B - 1, e.R - 1, e.B - 1, c3);
    DrawLine(e.R - 1, e.B - 1, e.R - 1, e.T + 1, c3);
}

void Bevel(const Edges& e, int c1, int c2, int c3, int c4) {
    Bevel3(e, c1, c2, c3);
    DrawLine(e.L + 1, e.B - 2, e.L + 1, e.T + 1, c4);
    DrawLine(e.L + 2, e.T + 1, e.R - 2, e.T + 1, c4);
}

// Every other pixel, from the first: lines patterned one on, one off.
void Dots(const Edges& e, int colour, int t, int u) {
    constexpr uint16_t everyOther = 0xAAAA;
    if (e.L + 5 <= e.R - 5) {
        DrawLine(e.L + 5, e.B - 3, e.R - 5, e.B - 3, colour, everyOther);
        DrawLine(e.L + 5, e.T + t, e.R - 5, e.T + t, colour, everyOther);
    }
    if (e.T + u <= e.B - 4) {
        DrawLine(e.L + 4, e.T + u, e.L + 4, e.B - 4, colour, everyOther);
        DrawLine(e.R - 4, e.T + u, e.R - 4, e.B - 4, colour, everyOther);
    }
}

// The top line lies one row above T.
void TwoTone(const Edges& e, int c1, int c2) {
    DrawLine(e.L, e.B, e.R, e.B, c1);
    DrawLine(e.R, e.B, e.R, e.T, c1);
    DrawLine(e.R, e.T - 1, e.L, e.T - 1, c2);
    DrawLine(e.L, e.T - 1, e.L, e.B, c2);
}

void Ring(const Edges& e, int colour) { DrawBox(e.L - 1, e.B + 1, e.R + 1, e.T - 1, colour); }

void InnerFill(const Edges& e, int colour) { FillBox(e.L + 2, e.B - 2, e.R - 2, e.T + 2, colour); }

void FlatFill(const Edges& e, int colour) { FillBox(e.L + 1, e.B - 1, e.R - 1, e.T, colour); }

void BlueFill(const Edges& e, int colour) { FillBox(e.L + 1, e.B - 2, e.R - 2, e.T + 1, colour); }

// Dots(e, colour, 2, 2) draws from four pixels inside the left edge to four
// inside the right, and from two below the top to three above the bottom:
// inside the blue fill once the box is six pixels wide and four high.
bool BlueFillCoversDots(const Edges& e) { return e.R - e.L >= 6 && e.B - e.T >= 4; }

void Panel(const Edges& e, int light, int dark, int fill) {
    DrawLine(e.L, e.T, e.R + 1, e.T, light);
    DrawLine(e.R, e.T + 1, e.L, e.T + 1, light);
    DrawLine(e.L, e.T + 1, e.L, e.B, light);
    DrawLine(e.L + 1, e.B - 1, e.L + 1, e.T + 1, light);
    DrawLine(e.L + 2, e.B - 1, e.R, e.B - 1, dark);
    DrawLine(e.L + 1, e.B, e.R + 1, e.B, dark);
    DrawLine(e.R, e.B, e.R, e.T + 2, dark);
    DrawLine(e.R + 1, e.B - 1, e.R + 1, e.T + 1, dark);
    FillBox(e.L + 2, e.B - 2, e.R - 1, e.T + 2, fill);
    DrawBox(e.L - 1, e.B + 1, e.R + 2, e.T - 1, 0);
}

void TextFieldFrame(const Edges& e, int fill) {
    DrawLine(e.L, e.B, e.R, e.B, 15);
    DrawLine(e.R, e.B, e.R, e.T, 15);
    DrawLine(e.L, e.B, e.L, e.T, 8);
    DrawLine(e.L, e.T, e.R, e.T, 8);
    DrawLine(e.L + 1, e.B - 1, e.L + 1, e.T + 1, 0);
    DrawLine(e.L + 1, e.T + 1, e.R - 1, e.T + 1, 0);
    InnerFill(e, fill);
    DrawLine(e.L + 2, e.B - 1, e.R - 2, e.B - 1, 7);
    DrawLine(e.R - 1, e.B - 1, e.R - 1, e.T + 2, 7);
}

void Erase(const Edges& e, int background) {
    // The four rings and the inner fill cover the box two pixels out.
    if (e.R - e.L >= 4 && e.B - e.T >= 4) {
        FillBox(e.L - 2, e.B + 2, e.R + 2, e.T - 2, background);
        return;
    }
    DrawBox(e.L - 2, e.B + 2, e.R + 2, e.T - 2, background);
    Ring(e, background);
    DrawBox(e.L, e.B, e.R, e.T, background);
    DrawBox(e.L + 1, e.B - 1, e.R - 1, e.T + 1, background);
    InnerFill(e, background);
}

// Paints the look of the style; a code not listed paints nothing.
void DrawBoxOfStyle(const Edges& e, int style, int fill, int background) {
    switch (style) {
        case -61:
        case -64:
            Bevel(e, 0, 15, 8, 13);
            if (fill != 0) InnerFill(e, fill);
            break;
        case -63:
            Bevel(e, 15, 0, 13, 8);
            break;
        case -60:
        case 100:
        case -3:
            Bevel(e, 0, 15, 8, 13);
            Ring(e, 0);
            if (style == 100) Dots(e, 7, 3, 4);
            if (style == -3) Dots(e, 0, 3, 4);
            if (fill != 0) InnerFill(e, fill);
            break;
        case 0:
            Bevel(e, 0, 15, 8, 13);
            Ring(e, background);
            Dots(e, state.panelColour, 3, 4);
            if (fill != 0) InnerFill(e, fill);
            break;
        case 1:
            Ring(e, 0);
            DrawBox(e.L, e.B, e.R, e.T, 8);
            FillBox(e.L + 1, e.B - 1, e.R - 1, e.T + 1, fill);
            Dots(e, 0, 3, 4);
            break;
        case 4:
        case -4:
            Bevel3(e, 0, 11, 1);
            Ring(e, style == 4 ? background : 1);
            if (fill == 0 || !BlueFillCoversDots(e)) Dots(e, style == 4 ? 9 : 0, 2, 2);
            if (fill != 0) BlueFill(e, 9);
            break;
        case 5:
            Ring(e, 0);
            DrawBox(e.L, e.B, e.R, e.T, 1);
            FillBox(e.L + 1, e.B - 1, e.R - 1, e.T + 1, 9);
            Dots(e, 0, 2, 2);
            break;
        case 2:
            TwoTone(e, 8, 15);
            if (fill != 0) FlatFill(e, fill);
            break;
        case 3:
            TwoTone(e, 15, 8);
            FlatFill(e, fill);
            break;
        case -82:
            TwoTone(e, 1, 11);
            if (fill != 0) FlatFill(e, 9);
            break;
        case -83:
            TwoTone(e, 11, 1);
            FlatFill(e, 9);
            break;
        case 9:
            TwoTone(e, 1, 11);
            FlatFill(e, 9);
            break;
        case 6:
        case -6:
            Erase(e, background);
            break;
        case -1:
            Panel(e, 15, 8, fill);
            break;
        case -2:
            Panel(e, 8, 15, 7);
            break;
        case -10:
            TextFieldFrame(e, fill);
            break;
        case -11:
            FillBox(e.L, e.B, e.R, e.T, 1);
            break;
        case -122:
            FillBox(e.L, e.B, e.R, e.T, fill);
            break;
        case -12:
            FillBox(e.L, e.B, e.R, e.T, background);
            break;
        default:
            break;
    }
}

struct ArrowName {
    std::string_view caption;  // told apart by its length first: most captions are no arrow
    int code;
    double dx;  // added to cx + gx / 2
    int dy;     // added to cy - gy
};

constexpr ArrowName arrowNames[] = {
    {"ArrOwU", 22, 0, 0}, {"ArrOwD", -22, 0, 0}, {"ArrOwL", -1, -7, 6}, {"ArrOwR", 1, -7, 6},
    {"aRRowD", -2, 0, 5}, {"aRRowU", 2, 0, 7},   {"aRRowL", -11, 0, 6}, {"aRRowR", 11, 0, 6},
};

bool DrawArrowCaption(const std::string& caption, double cx, double cy, CaptionOffsets o,
                      int colour) {
    for (const ArrowName& arrow : arrowNames) {
        if (caption != arrow.caption) continue;
        DrawGlyph(nearest(cx + arrow.dx + o.gx / 2.0), nearest(cy - o.gy + arrow.dy), arrow.code,
                  colour);
        return true;
    }
    return false;
}

void DrawPictureCaption(int x, double cx, double cy, CaptionOffsets o, const std::string& caption,
                        int colour, int picture) {
    int side = PictureSide(picture);
    int px = nearest(cx - side / 2.0 + o.gx - 1);
    switch (picture) {
        case 4:
        case 5:
        case 6:
            DrawPicture(x + 2, nearest(cy - o.gy - 1), picture);
            DrawLargeText(x + 24, nearest(cy - o.ty), caption, colour);
            break;
        case 2:
        case 11:
        case 12:
            DrawPicture(px, nearest(cy - o.gy - 1), picture);
            break;
        case 3:
            DrawPicture(px + 1, nearest(cy - o.gy - 1), picture);
            break;
        default:
            DrawPicture(px, nearest(cy - o.gy - 3), picture);
            break;
    }
}

void DrawCentredCaption(int width, int height, double cx, double cy, CaptionOffsets o,
                        std::string& caption, int colour) {
    if (height < 10) return;
    if (6 * static_cast<int>(caption.size()) > width) {
        // A box too narrow for even one character keeps only the dots.
        int kept = nearest(width / 5.0 - 3);
        if (kept < 0) kept = 0;
        caption = caption.substr(0, kept) + "...";
    }
    int w = MeasureLargeText(caption);
    DrawLargeText(nearest(cx - w / 2.0 + o.tx - 2), nearest(cy - o.ty + 1), caption, colour);
}

void PlaceCaption(int x, int y, int width, int height, int style, std::string& caption, int colour,
                  int picture) {
    double cx = x + width / 2.0;
    double cy = y - height / 2.0;
    CaptionOffsets o = OffsetsOf(style);
    if (DrawArrowCaption(caption, cx, cy, o, colour)) return;
    switch (style) {
        case -6:
        case -82:
        case -83:
        case -122: {
            // The item lists' looks: cy is y less half the height, so twice
            // each row is whole.
            const int twiceRow = 2 * (y - o.ty) - height;
            DrawLargeText(x + 21, NearestOfHalves(twiceRow + 2), caption, colour);
            DrawPicture(x + 3, NearestOfHalves(twiceRow - 2), picture);
            return;
        }
        case -11:
        case -12:
            if (height >= 10 && width >= MeasureLargeText(caption)) {
                DrawLargeText(x + 1, nearest(cy - o.ty + 1), caption, colour);
            }
            return;
        default:
            break;
    }
    if (picture != 0) {
        DrawPictureCaption(x, cx, cy, o, caption, colour, picture);
        return;
    }
    DrawCentredCaption(width, height, cx, cy, o, caption, colour);
}

void DrawUnderlinedLabel(const Edges& e, int x, int y, int height, const std::string& caption,
                         int colour) {
    for (int column = e.L; column <= e.R; column += 2) SetPixel(column, e.B + 2, colour);
    DrawLargeText(x, nearest(y - height / 2.0 - 4), caption, colour);
}

// What a frame draws once its box is on the screen.
void DrawCaptionOf(int x, int y, int width, int height, int style, ByRef<std::string>& caption,
                   ByRef<int>& captionColour, int picture) {
    if (picture < 0 || picture > 15) picture = 0;  // the icon store has slots 0 to 15 only
    if (style == -11) captionColour = 15;
    PlaceCaption(x, y, width, height, style, caption.get(), captionColour.get(), picture);
}

}  // namespace

void DrawFrame(int x, int y, int width, int height, int style, int fillColour,
               ByRef<std::string> caption, ByRef<int> captionColour, int picture) {
    // Style 0 takes its outer ring from two rows below the box, the rest from one.
    int background = GetPixel(x, style == 0 ? y + 2 : y + 1);
    if (height < 1) return;
    Edges edges{x, x + width, y - height, y};
    if (style == -13 || style == -14) {
        DrawUnderlinedLabel(edges, x, y, height, caption.get(), captionColour.get());
        return;
    }
    if (style == -12 && state.itemAction != 0) return;
    DrawBoxOfStyle(edges, style, fillColour, background);
    DrawCaptionOf(x, y, width, height, style, caption, captionColour, picture);
}

void DrawErasedFrameCaption(int x, int y, int width, int height, int style,
                            ByRef<std::string> caption, ByRef<int> captionColour, int picture) {
    if (height < 1) return;
    DrawCaptionOf(x, y, width, height, style, caption, captionColour, picture);
}
