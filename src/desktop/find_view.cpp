/*
 * Draws the find's result list and its field in the status bar, and tells which match lies under a
 * point. Drawing and clicks both take their positions from ItemX and ItemY, so the sizes used in
 * the two have to change together. Matches are numbered from 1 here and stand in the vector at n -
 * 1.
 */
#include "desktop/find_view.h"

#include "core/shared_state.h"
#include "desktop/item_layout.h"
#include "desktop/program_presence.h"
#include "display/platform.h"
#include "display/text.h"
#include "widgets/frame.h"

namespace {

constexpr int fieldTextY = 461;
constexpr int whereX = 330;
constexpr int whereRight = 584;  // left of the clock separator

std::string WhereText(const FoundEntry& found) {
    std::string names = Trim(found.levelNamePath);
    std::string where = "dans " + (names.empty() ? std::string("Menu principal") : names);
    if (MeasureLargeText(where) <= whereRight - whereX) return where;
    // The width of the dots is taken off the available 254 first, so that the cut text and the
    // dots fit together.
    int room = whereRight - whereX - MeasureLargeText("...");
    return where.substr(0, FitLargeText(where, room)) + "...";
}

}  // namespace

void DrawFoundItem(const FindIndex& index, const std::vector<int>& matches, int n, bool lit) {
    if (n < 1 || n > static_cast<int>(matches.size())) return;
    const FoundEntry& found = index.entries[matches[n - 1]];
    // The presence is looked up at the first drawing and kept in the entry, so moving the light
    // does not look again. Groups stay at -1 and so do not count as missing.
    if (!found.isGroup && found.present < 0) {
        found.present = ProgramIsPresent(found.location, found.startDir) ? 1 : 0;
    }
    // A program that cannot be found in the colours the item list gives it.
    bool missing = found.present == 0;
    int normalColour = found.isGroup ? 15 : missing ? 12 : 7;
    int activeColour = found.isGroup ? 11 : missing ? 14 : 10;
    int picture = found.isGroup ? groupPicture : programPicture;
    MouseHide();
    DrawFrame(ItemX(n), ItemY(n), 257, 18, lit ? -82 : -6, lit ? 0 : 9, std::string(found.name),
              lit ? activeColour : normalColour, picture);
    MouseShow();
}

void DrawFindList(const FindIndex& index, const std::vector<int>& matches, int lit) {
    MouseHide();
    DrawFrame(104, 451, 535, 451, 4, 9, "", 0, 0);
    DrawLine(370, 2, 370, 449, 1);
    DrawLine(371, 2, 371, 449, 11);
    int count = std::min(static_cast<int>(matches.size()), mostLevelEntries);
    for (int n = 1; n <= count; ++n) DrawFoundItem(index, matches, n, n == lit);
    if (count == 0) {
        // The literal is cut after each \x82 because a hex escape takes every hex digit that
        // follows, and the next e would be read as one.
        DrawLargeText(115, 10,
                      "Aucune entr\x82"
                      "e trouv\x82"
                      "e",
                      15);
    }
    MouseShow();
}

void DrawFindField(const std::string& text, const FindIndex& index, const std::vector<int>& matches,
                   int lit) {
    MouseHide();
    // The old text is wiped first, as the new one may be shorter.
    FillBox(7, 459, 586, 474, state.panelColour);
    DrawLargeText(10, fieldTextY, "Chercher: " + text + "_", 0);
    if (lit >= 1 && lit <= static_cast<int>(matches.size())) {
        DrawLargeText(whereX, fieldTextY, WhereText(index.entries[matches[lit - 1]]), 1);
    }
    MouseShow();
}

int FoundItemAt(int x, int y, int count) {
    for (int n = 1; n <= std::min(count, mostLevelEntries); ++n) {
        // ItemY is the lower edge: with ItemY at 30, the rows 12 to 30 belong to the item.
        if (x >= ItemX(n) && x <= ItemX(n) + 257 && y >= ItemY(n) - 18 && y <= ItemY(n)) return n;
    }
    return 0;
}
