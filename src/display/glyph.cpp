/*
 * Draws arrow glyphs and two-line separators from constant tables. Each glyph is a list of lines
 * and points relative to an anchor, which DrawGlyph looks up by code, shifts to the given position
 * and draws in list order. The small triangles take the caller's colour, while the large arrows
 * carry their own for a raised look. Separators need no list: the style picks a pair of colours
 * for two adjacent lines.
 */
#include "display/glyph.h"

#include <span>

#include "display/platform.h"

namespace {

constexpr int callerColour = -1;  // the small triangles take the caller's colour

// One line (both ends included) or one point, relative to the anchor.
struct GlyphItem {
    // Offsets from the anchor, x to the right and y downwards. Equal ends mark a single point,
    // which DrawGlyph tests for.
    int x1, y1, x2, y2;
    int colour;
};

constexpr GlyphItem Line(int x1, int y1, int x2, int y2, int colour = callerColour) {
    return {x1, y1, x2, y2, colour};
}

constexpr GlyphItem Point(int x, int y, int colour = callerColour) { return {x, y, x, y, colour}; }

// Colours of the large arrows: 1 the shadow edge, 9 the lit edge, 11 the
// highlight and 3 the body.
constexpr int shadow = 1, lit = 9, highlight = 11, body = 3;

// In all four triangles the anchor is the middle of the seven-pixel base and the tip lies three
// pixels away. Here the rows widen 1, 3, 5, 7 from y - 3 down to y.
constexpr GlyphItem triangleUp[] = {Point(0, -3), Line(-1, -2, 1, -2), Line(-2, -1, 2, -1),
                                    Line(-3, 0, 3, 0)};
constexpr GlyphItem triangleDown[] = {Line(-3, 0, 3, 0), Line(-2, 1, 2, 1), Line(-1, 2, 1, 2),
                                      Point(0, 3)};
constexpr GlyphItem triangleRight[] = {Line(0, -3, 0, 3), Line(1, -2, 1, 2), Line(2, -1, 2, 1),
                                       Point(3, 0)};
constexpr GlyphItem triangleLeft[] = {Point(-3, 0), Line(-2, -1, -2, 1), Line(-1, -2, -1, 2),
                                      Line(0, -3, 0, 3)};

// The anchor is the tip; the arrow reaches 14 pixels to the right and 6 above and below. The order
// matters: the first two lines both cover the tip, which ends in the shadow colour because that
// line comes second.
constexpr GlyphItem arrowLeft[] = {
    Line(0, 0, 5, -5, lit),
    Line(0, 0, 5, 5, shadow),
    Line(6, -6, 6, -2, shadow),
    Line(7, -2, 13, -2, lit),
    Line(14, -2, 14, 2, shadow),
    Line(13, 2, 6, 2, shadow),
    Line(6, 3, 6, 6, shadow),
    Line(1, 0, 5, -4, highlight),
    Line(5, -4, 5, -1, highlight),
    Line(5, -1, 12, -1, highlight),
    Line(13, -1, 13, 1, lit),
    Line(13, 1, 5, 1, lit),
    Line(5, 1, 5, 4, lit),
    Line(5, 4, 2, 1, lit),
    Line(12, 0, 2, 0, body),
    Point(3, -1, body),
    Point(4, -1, body),
    Point(4, -2, body),
    Point(3, 1, body),
    Point(4, 1, body),
    Point(4, 2, body),
};

// The anchor is the middle of the shaft's left end, not the tip, which lies at x + 13.
constexpr GlyphItem arrowRight[] = {
    Point(1, 0, body),
    Line(0, -2, 0, 2, lit),
    Line(0, -2, 7, -2, lit),
    Line(7, -2, 7, -6, lit),
    Line(8, -5, 13, 0, shadow),
    Line(13, 0, 8, 5, shadow),
    Line(7, 6, 7, 2, shadow),
    Line(7, 2, 0, 2, shadow),
    Line(1, 1, 8, 1, lit),
    Line(8, 1, 8, 4, lit),
    Line(8, 4, 12, 0, lit),
    Line(11, -1, 8, -4, highlight),
    Line(2, 0, 11, 0, body),
    Point(1, -1, highlight),
    Line(1, -1, 8, -1, highlight),
    Line(8, -1, 8, -3, highlight),
    Point(9, -2, body),
    Point(9, -1, body),
    Point(10, -1, body),
    Point(10, 1, body),
    Point(9, 1, body),
    Point(9, 2, body),
};

// The anchor is the tip, with the shaft ending at y + 13. The shaft spans -3 to 2, so it is not
// centred on the anchor column.
constexpr GlyphItem arrowUp[] = {
    Line(-5, 5, 0, 0, shadow),
    Line(0, 0, 5, 5, shadow),
    Line(6, 6, 2, 6, shadow),
    Line(2, 6, 2, 13, shadow),
    Line(1, 13, -3, 13, lit),
    Line(-3, 13, -3, 6, lit),
    Line(-3, 6, -6, 6, lit),
    Line(1, 13, 1, 5, lit),
    Line(1, 5, 4, 5, lit),
    Line(4, 5, 0, 1, lit),
    Line(-1, 2, -4, 5, highlight),
    Line(-4, 5, -2, 5, highlight),
    Line(-2, 5, -2, 12, highlight),
    Line(-1, 12, -1, 3, body),
    Point(-2, 4, body),
    Line(0, 2, 0, 12, body),
    Point(1, 3, body),
    Point(1, 4, body),
    Point(2, 4, body),
};

// The anchor is on the top edge of the shaft and the tip is at y + 13, so a caller placing this
// beside arrowUp gives the top of the glyph for both.
constexpr GlyphItem arrowDown[] = {
    Line(-2, 0, 2, 0, lit),
    Line(2, 0, 2, 7, lit),
    Line(2, 7, 6, 7, lit),
    Line(5, 8, 0, 13, shadow),
    Line(0, 13, -5, 8, shadow),
    Line(-6, 7, -3, 7, shadow),
    Line(-3, 7, -3, 0, shadow),
    Line(-2, 1, -2, 8, lit),
    Line(-2, 8, -4, 8, lit),
    Line(-4, 8, 0, 12, lit),
    Line(1, 11, 4, 8, highlight),
    Line(4, 8, 1, 8, highlight),
    Line(1, 8, 1, 1, highlight),
    Line(0, 1, 0, 11, body),
    Point(1, 10, body),
    Point(1, 9, body),
    Point(2, 9, body),
    Line(-1, 1, -1, 10, body),
    Point(-2, 9, body),
};

// Opposite signs give opposite directions, but the number alone does not tell the size or axis: 2
// and 11 are small triangles, 1 and 22 large arrows. The spans view constant arrays that last as
// long as the program, so they stay valid after the return.
std::span<const GlyphItem> GlyphItems(int code) {
    switch (code) {
        case 2:
            return triangleUp;
        case -2:
            return triangleDown;
        case 11:
            return triangleRight;
        case -11:
            return triangleLeft;
        case 1:
            return arrowRight;
        case -1:
            return arrowLeft;
        case 22:
            return arrowUp;
        case -22:
            return arrowDown;
        default:
            return {};
    }
}

struct SeparatorColours {
    int upper, lower;
};

// Styles 1 to 6: engraved, raised, then the cyan and the red pairs.
constexpr SeparatorColours separatorColours[] = {{8, 15}, {15, 8}, {11, 1},
                                                 {1, 11}, {12, 4}, {4, 12}};

}  // namespace

void DrawGlyph(int x, int y, int code, int colour) {
    // In order: later items overwrite earlier ones where they cross; a code
    // outside the table has no items and draws nothing.
    for (const GlyphItem& item : GlyphItems(code)) {
        // Code 2 with colour 14 is drawn wholly in 14; code 1 ignores the argument, since each of
        // its items names a colour.
        int drawn = item.colour == callerColour ? colour : item.colour;
        if (item.x1 == item.x2 && item.y1 == item.y2) {
            SetPixel(x + item.x1, y + item.y1, drawn);
        } else {
            DrawLine(x + item.x1, y + item.y1, x + item.x2, y + item.y2, drawn);
        }
    }
}

void DrawSeparator(int x, int y, int length, int style) {
    // Keeps the index below inside the table of six pairs: style 1 reads entry 0 and style 6 entry
    // 5.
    if (style < 1 || style > 6) return;
    const SeparatorColours& colours = separatorColours[style - 1];
    // The length is the distance between the ends: x = 10 and length 20 give a line from 10 to 30.
    // The separator takes up two rows, y and y + 1.
    DrawLine(x, y, x + length, y, colours.upper);
    DrawLine(x, y + 1, x + length, y + 1, colours.lower);
}
