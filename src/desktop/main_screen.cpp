#include "desktop/main_screen.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/shared_state.h"
#include "desktop/item_layout.h"
#include "display/glyph.h"
#include "display/picture.h"
#include "display/platform.h"
#include "display/text.h"
#include "widgets/dialog_window.h"
#include "widgets/frame.h"

namespace {

constexpr int openGroupPicture = 13;
constexpr int rootPicture = 11;
constexpr size_t longestPathText = 95;

void DrawSeparators() {
    for (int y : {25, 160, 214}) DrawSeparator(5, y, 93, state.separatorStyle);
}

void DrawLogo() {
    DrawRomText(8, 5, "V", 1);
    DrawRomText(16, 5, "Y", 9);
    DrawRomText(24, 5, "R", 11);
    DrawRomText(32, 5, " Orvane", 0);
}

// DrawMainScreen leaves every item's slot (its box and the two pixels
// around it, which its erase covers) the area's blue. The first pass then
// draws the items in order, and while each keeps its caption and picture
// inside its own slot and nothing else is drawn, the next slot is still
// blue: its erase would paint it over unchanged, so it is left out.
struct ClearedSlots {
    bool holding = false;
    uint32_t drawingCount = 0;
    int itemsDrawn = 0;
};

ClearedSlots cleared;

constexpr int itemWidth = 257, itemHeight = 18;
constexpr int normalItemStyle = -6;
constexpr int areaColour = 9;
constexpr int pictureRise = 17;    // rows from the box's bottom to the picture's top
constexpr int captionIndent = 21;  // from the box's left edge to its caption's

// The caption ends above the box's bottom row whatever the font; the
// picture must too, and in the left column the caption must end before
// the right column's slots begin.
bool KeepsToItsSlot(int n, const ItemLook& look) {
    if (PictureSide(look.picture) > pictureRise) return false;
    if (n > entriesPerColumn) return true;
    const int roomLeft = ItemX(entriesPerColumn + 1) - 2 - (ItemX(n) + captionIndent);
    // Most captions are too short to reach it, whatever their letters.
    if (static_cast<int>(look.caption.size()) * (largeFontLimit + 1) < roomLeft) return true;
    return MeasureLargeText(look.caption) < roomLeft;
}

// The item area: its frame, the rule between the columns and, inside,
// the two columns' blue. The frame's outer ring takes the colour of the
// pixel below its left corner as it is when the frame is drawn.
constexpr int ruleLeft = 370, ruleRight = 371;
constexpr ScreenBox leftColumn{105, 1, ruleLeft - 1, 449};
constexpr ScreenBox rightColumn{ruleRight + 1, 1, 637, 449};
constexpr int ringColourX = 104, ringColourY = 452;

void DrawItemArea() {
    DrawFrame(104, 451, 535, 451, 4, areaColour, "", 0, 0);
    DrawLine(ruleLeft, 2, ruleLeft, 449, 1);
    DrawLine(ruleRight, 2, ruleRight, 449, 11);
}

void PaintArea(const ScreenBox& box) {
    FillBox(box.left, box.top, box.right, box.bottom, areaColour);
}

// Once the main screen is drawn, the screen's watch notes what is drawn in
// the two columns; the left panel is the panel's own, and the status bar
// is drawn again whole. While nothing is drawn anywhere else, the frame
// and the rule are still as drawn, and the columns need their blue again
// only where something was drawn in them.
constexpr ScreenBox leftPanel{0, 0, 102, 451};
constexpr ScreenBox statusBar{0, 452, 639, 479};

// The colour the frame's ring took when the frame was last drawn.
int ringColourDrawn = -1;

bool FrameStillShown() {
    return ScreenWatchHolds() && GetPixel(ringColourX, ringColourY) == ringColourDrawn;
}

void PaintOverDrawnInColumns() {
    std::span<const ScreenBox> noted;
    if (!NotedDrawings(noted)) {
        PaintArea(leftColumn);
        PaintArea(rightColumn);
        return;
    }
    // Painting is drawing too, noted as it goes: the list is taken first.
    std::array<ScreenBox, mostNotedDrawings> drawn;
    const size_t count = noted.size();
    std::copy(noted.begin(), noted.end(), drawn.begin());
    for (size_t k = 0; k < count; ++k) PaintArea(drawn[k]);
}

// The names of the open groups, or "Menu principal" at the main menu.
void DrawPathIndicator() {
    if (state.groupPath.empty()) state.groupNamePath.clear();
    if (!state.groupNamePath.empty()) DrawPicture(8, 457, openGroupPicture);
    std::string text = Trim(state.groupNamePath);
    if (text.empty()) {
        DrawLargeText(28, 461, "Menu principal", 1);
        DrawPicture(8, 459, rootPicture);
        return;
    }
    if (text.size() > longestPathText) text = text.substr(0, longestPathText) + "...";
    DrawLargeText(28, 461, text, 0);
}

void DrawStatusBar() {
    DrawFrame(1, 479, 636, 26, -1, state.panelColour, "", 0, 0);
    DrawFrame(5, 476, 629, 18, 3, state.panelColour, "", 0, 0);
    DrawPathIndicator();
}

void DrawClockBox() {
    bool plain = state.separatorStyle == 3;
    DrawLine(588, 459, 588, 474, plain ? 11 : 8);
    DrawLine(589, 459, 589, 474, plain ? 1 : 15);
    state.lastClock = DosTimeText().substr(0, 5);
    DrawFrame(595, 473, 36, 12, 6, state.panelColour, std::string(state.lastClock), 4, 0);
}

}  // namespace

void DrawLeftPanel() {
    MouseHide();
    DrawFrame(1, 451, 100, 451, -1, state.panelColour, "", 0, 0);
    DrawSeparators();
    DrawLogo();
    MouseShow();
}

void DrawMainScreen() {
    ForgetOpenDialogs();  // drawn over every dialog
    MouseHide();
    if (FrameStillShown()) {
        PaintOverDrawnInColumns();
    } else {
        ringColourDrawn = GetPixel(ringColourX, ringColourY);
        DrawItemArea();
    }
    DrawStatusBar();
    DrawClockBox();
    WatchScreen({leftColumn, rightColumn}, {leftPanel, statusBar});  // the items come next
    cleared = {true, DrawingCount(), 0};
    MouseShow();
}

void DrawFirstItemLook(int n, const ItemLook& look) {
    bool slotClear =
        cleared.holding && cleared.itemsDrawn == n - 1 && cleared.drawingCount == DrawingCount();
    std::string caption = look.caption;
    MouseHide();
    if (slotClear) {
        DrawErasedFrameCaption(ItemX(n), ItemY(n), itemWidth, itemHeight, normalItemStyle, caption,
                               look.normalColour, look.picture);
    } else {
        DrawFrame(ItemX(n), ItemY(n), itemWidth, itemHeight, normalItemStyle, areaColour, caption,
                  look.normalColour, look.picture);
    }
    MouseShow();
    cleared = {slotClear && KeepsToItsSlot(n, look), DrawingCount(), n};
}
