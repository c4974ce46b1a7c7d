/*
 * Runs the typed search over the whole menu until the user takes a match or leaves. RunFind polls
 * the keyboard, then the mouse; each handler answers with a Step, and a changed text goes through
 * Search, which renews the matches and both drawings. The index outlives the call, while the text,
 * the matches and the lit one belong to a single run. The matches are positions in that index, so
 * it is brought up to date once, before the first search.
 */
#include "desktop/find_mode.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/shared_state.h"
#include "desktop/find_index.h"
#include "desktop/find_view.h"
#include "desktop/item_layout.h"
#include "desktop/launch.h"
#include "desktop/main_screen.h"
#include "desktop/navigation.h"
#include "display/platform.h"
#include "menu/menu_files.h"
#include "widgets/clock.h"
#include "widgets/list_window.h"
#include "widgets/message_box.h"
#include "widgets/mouse_reading.h"

namespace {

constexpr size_t longestText = 30;

FindIndex findIndex;

bool IsTextCharacter(unsigned char c) { return c >= 32 && c != 127 && c != 255; }

Resume Leave() {
    // The find has drawn over the item area and the status bar, so the screen is marked as not
    // drawn before it is asked for again.
    state.screenDrawn = 0;
    DrawMainScreen();
    return Resume::itemList;
}

// The group opens as from its own level's item list, so that the history
// and the free directories follow as they always do.
Resume OpenFoundGroup(const FoundEntry& found) {
    // The old level is remembered, since LoadLevel works from state and has to run again with
    // these paths if the new level cannot be read.
    std::string path = state.groupPath, names = state.groupNamePath;
    state.groupPath = found.levelPath;
    state.groupNamePath = found.levelNamePath;
    state.groupDepth = CountBackslashes(state.groupPath);
    if (!LoadLevel()) {
        std::string cause = state.fileError;  // the level read below sets its own
        state.groupPath = path;
        state.groupNamePath = names;
        state.groupDepth = CountBackslashes(path);
        LoadLevel();
        std::string message = "Impossible d'ouvrir le groupe " + found.name;
        if (!cause.empty()) message += ": " + cause;
        MessageBox("Erreur", 4, message, "ok", 3, 0);
        return Leave();
    }
    for (int k = 1; k <= state.groupCount && k <= mostLevelEntries; ++k) {
        // The group is looked for by its dir in the level just loaded; when it is not there,
        // clickedCode stays as it was and that level is simply shown.
        if (state.groups[k].dir == found.location) state.clickedCode = k + 8;
    }
    return Leave();
}

Resume Take(const FoundEntry& found) {
    if (found.isGroup) return OpenFoundGroup(found);
    return LaunchRecordedEntry({found.name, found.location, found.startDir});
}

struct Finding {
    std::string text;
    std::vector<int> matches;
    int lit = 1;  // the match Enter takes, from 1
};

void Search(Finding& finding) {
    finding.matches =
        FindMatches(findIndex, finding.text, state.recents, state.recentCount, mostLevelEntries);
    finding.lit = 1;
    DrawFindList(findIndex, finding.matches, finding.lit);
    DrawFindField(finding.text, findIndex, finding.matches, finding.lit);
}

void MoveLit(Finding& finding, char scanCode) {
    int count = static_cast<int>(finding.matches.size());
    int n = finding.lit;
    if (scanCode == 80) n = std::min(n + 1, count);
    if (scanCode == 72) n = std::max(n - 1, 1);
    // A jump by a column is made only when a match stands there, while single steps stop at the
    // ends. With no match n may become 0, which the count test below discards.
    if (scanCode == 77 && n + entriesPerColumn <= count) n += entriesPerColumn;
    if (scanCode == 75 && n > entriesPerColumn) n -= entriesPerColumn;
    if (scanCode == 71) n = 1;      // Home
    if (scanCode == 79) n = count;  // End
    if (n == finding.lit || count == 0) return;
    DrawFoundItem(findIndex, finding.matches, finding.lit, false);
    finding.lit = n;
    DrawFoundItem(findIndex, finding.matches, finding.lit, true);
    DrawFindField(finding.text, findIndex, finding.matches, finding.lit);
}

enum class Step { stay, leave, take };

Step TakeKey(Finding& finding, const std::string& key) {
    if (key.empty()) return Step::stay;
    if (key == "\x1b") return Step::leave;
    if (key == "\r") return finding.matches.empty() ? Step::stay : Step::take;
    if (key.size() == 2 && key[0] == '\0') {
        MoveLit(finding, key[1]);
        return Step::stay;
    }
    if (key == "\b") {
        // The text is not empty here: it starts with the key that opened the find, and the find
        // ends as soon as its last character goes.
        finding.text.pop_back();
        if (finding.text.empty()) return Step::leave;
    } else if (IsTextCharacter(static_cast<unsigned char>(key[0]))) {
        if (finding.text.size() >= longestText) return Step::stay;
        finding.text += key;
    } else {
        return Step::stay;
    }
    Search(finding);
    return Step::stay;
}

// A press on a match takes it once released there; a press anywhere else
// leaves the find.
Step TakeClick(Finding& finding, MouseReading mouse) {
    if (mouse.left == 0) return Step::stay;
    // The item under the press is noted before the wait, as mouse is overwritten until the
    // release; sliding off a match takes nothing.
    int n = FoundItemAt(mouse.x, mouse.y, static_cast<int>(finding.matches.size()));
    while (mouse.left != 0) mouse = ReadMouseWaiting();
    if (n == 0) return Step::leave;
    if (FoundItemAt(mouse.x, mouse.y, static_cast<int>(finding.matches.size())) != n) {
        return Step::stay;
    }
    finding.lit = n;
    return Step::take;
}

}  // namespace

bool StartsFind(const std::string& key) {
    if (key.size() != 1) return false;
    unsigned char c = static_cast<unsigned char>(key[0]);
    // A space or a punctuation mark does not open the field, though IsTextCharacter lets it in
    // once the field is open.
    return std::isalnum(c) || (c >= 0x80 && c <= 0xA5);
}

Resume RunFind(const std::string& firstKey) {
    KeepFindIndexCurrent(findIndex);
    Finding finding;
    finding.text = firstKey;
    Search(finding);
    for (;;) {
        RefreshClock();
        Step step = TakeKey(finding, ReadKey());
        if (step == Step::stay) step = TakeClick(finding, ReadMouseWaiting());
        if (step == Step::leave) return Leave();
        // A take comes only with a match: Enter needs a list that is not empty, a click an item it
        // hit. lit counts from 1, the vector from 0.
        if (step == Step::take) return Take(findIndex.entries[finding.matches[finding.lit - 1]]);
    }
}
