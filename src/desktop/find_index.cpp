/*
 * Builds a flat list of the menu tree's groups and programs, and ranks it for a typed text.
 * KeepFindIndexCurrent walks the tree breadth first and stores names and program locations already
 * folded, so FindMatches folds only the text and then compares bytes. FindMatches returns
 * positions in index.entries, which hold until the next rebuild: the index has to be brought up to
 * date before a search, not between a search and the use of its result.
 */
#include "desktop/find_index.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <set>

#include "display/platform.h"
#include "menu/history_upkeep.h"
#include "menu/menu_files.h"

namespace {

// Code page 437 letters 128 to 154 and 160 to 165 without their accents.
constexpr char foldedHigh[] = "cueaaaaceeeiiiaaeaaooouuyou";
constexpr char foldedAcute[] = "aiounn";

char Fold(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    // The code 0x82, an e with an acute accent, gives place 2 and so the plain e. Each table has
    // one letter for each code of its range; bytes outside both, such as 0x9B, pass unchanged.
    if (c >= 0x80 && c <= 0x9A) return foldedHigh[c - 0x80];
    if (c >= 0xA0 && c <= 0xA5) return foldedAcute[c - 0xA0];
    return static_cast<char>(c);
}

constexpr size_t deepestLevel = 32;

FoundEntry GroupFound(const GroupEntry& group, const std::string& path, const std::string& names) {
    FoundEntry found;
    found.isGroup = true;
    found.name = group.name;
    found.location = group.dir;
    found.comment = group.comment;
    found.levelPath = path;
    found.levelNamePath = names;
    found.foldedName = FoldForFind(group.name);
    return found;
}

FoundEntry ProgramFound(const ProgramEntry& program, const std::string& path,
                        const std::string& names) {
    FoundEntry found;
    found.name = program.name;
    found.location = program.location;
    found.startDir = program.startDir;
    found.levelPath = path;
    found.levelNamePath = names;
    found.foldedName = FoldForFind(program.name);
    // Groups leave this field empty, so a group is found by its name alone.
    found.foldedLocation = FoldForFind(program.location);
    return found;
}

bool IsWordStart(const std::string& name, size_t at) {
    if (at == 0) return true;
    unsigned char before = static_cast<unsigned char>(name[at - 1]);
    // Bytes from 0x80 up count as letters, so what follows one does not start a word.
    return !(std::isalnum(before) || before >= 0x80);
}

// 0 name start, 1 word start, 2 anywhere in the name, 3 the location only,
// 4 no match.
int RankOf(const FoundEntry& entry, const std::string& folded) {
    size_t at = entry.foldedName.find(folded);
    if (at == 0) return 0;
    int rank = 4;
    // Later occurrences are tried too, since one may start a word: "art" in "smart art" is first
    // met at 2, inside a word, then at 6 after a blank, which gives rank 1.
    for (; at != std::string::npos; at = entry.foldedName.find(folded, at + 1)) {
        if (IsWordStart(entry.foldedName, at)) return 1;
        rank = 2;
    }
    if (rank == 4 && entry.foldedLocation.find(folded) != std::string::npos) rank = 3;
    return rank;
}

// How recently the program ran: the newest recent entry is recentCount, the
// oldest 1, one never run 0.
int RecencyOf(const FoundEntry& entry, const std::vector<ProgramEntry>& recents, int recentCount) {
    if (entry.isGroup) return 0;
    // Recent entries count from 1, and the bound by size keeps j inside the vector; when that is
    // empty, last is -1 and nothing is compared.
    int last = std::min(recentCount, static_cast<int>(recents.size()) - 1);
    for (int j = last; j >= 1; --j) {
        if (recents[j].name == entry.name && recents[j].location == entry.location) return j;
    }
    return 0;
}

}  // namespace

std::string FoldForFind(const std::string& text) {
    std::string folded = text;
    for (char& c : folded) c = Fold(static_cast<unsigned char>(c));
    return folded;
}

void KeepFindIndexCurrent(FindIndex& index) {
    if (index.built && index.builtAtChange == FileChangeCount()) return;
    // The count is taken before the reading, so a change counted during it still differs and leads
    // to another read.
    index.builtAtChange = FileChangeCount();
    index.built = true;
    index.entries.clear();
    struct Level {
        std::string path, names;
    };
    std::deque<Level> levels{{"", ""}};
    std::set<std::string> seen{""};  // a group file naming its own ancestor is read once
    while (!levels.empty()) {
        Level level = levels.front();
        levels.pop_front();
        LevelContents contents;
        if (!ReadLevel(level.path, contents).empty()) continue;
        for (size_t k = 1; k < contents.groups.size(); ++k) {
            const GroupEntry& group = contents.groups[k];
            index.entries.push_back(GroupFound(group, level.path, level.names));
            std::string names = level.names + NamePathStep(group.name);
            bool deeper =
                size_t(std::count(group.dir.begin(), group.dir.end(), '\\')) <= deepestLevel;
            // A dir met a second time is still listed as an entry, but its contents are not queued
            // again; with the depth limit this makes the walk end.
            if (deeper && seen.insert(group.dir).second) levels.push_back({group.dir, names});
        }
        for (size_t k = 1; k < contents.programs.size(); ++k) {
            index.entries.push_back(ProgramFound(contents.programs[k], level.path, level.names));
        }
    }
}

std::vector<int> FindMatches(const FindIndex& index, const std::string& text,
                             const std::vector<ProgramEntry>& recents, int recentCount,
                             size_t most) {
    std::string folded = FoldForFind(text);
    struct Ranked {
        int rank, recency, order;
    };
    std::vector<Ranked> ranked;
    // An empty text would be found at the start of every name, so it gives no match at all.
    if (folded.empty()) return {};
    for (size_t i = 0; i < index.entries.size(); ++i) {
        int rank = RankOf(index.entries[i], folded);
        if (rank < 4) {
            ranked.push_back({rank, RecencyOf(index.entries[i], recents, recentCount), int(i)});
        }
    }
    auto better = [](const Ranked& a, const Ranked& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.recency != b.recency) return a.recency > b.recency;
        return a.order < b.order;
    };
    size_t kept = std::min(most, ranked.size());
    // partial_sort is not stable; comparing the order last settles each tie, so the same text
    // gives the same list.
    std::partial_sort(ranked.begin(), ranked.begin() + kept, ranked.end(), better);
    std::vector<int> matches;
    for (size_t i = 0; i < kept; ++i) matches.push_back(ranked[i].order);
    return matches;
}
