/*
 * Searches the list from index 1 for a duplicate before storing the entry at index recentCount.
 */
#include "desktop/recent_list.h"

bool RecordRecent(std::vector<ProgramEntry>& recents, int& recentCount, const ProgramEntry& entry) {
    for (int j = 1; j <= recentCount && j < static_cast<int>(recents.size()); ++j) {
        if (recents[j].name == entry.name && recents[j].location == entry.location) return false;
    }
    if (recentCount < mostRecents) ++recentCount;
    // One extra element, since slot 0 holds no entry.
    recents.resize(recentCount + 1);
    recents[recentCount] = entry;
    return true;
}
