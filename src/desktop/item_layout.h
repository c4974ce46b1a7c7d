#pragma once

#include <algorithm>
#include <string>

#include "core/limits.h"
#include "core/shared_state.h"

// Where item n of the current level stands (counted from 1, groups first):
// two columns of 22, each item 257 x 18 with its bottom edge at ItemY.
inline int ItemX(int n) { return n <= entriesPerColumn ? 109 : 376; }
inline int ItemY(int n) { return 25 + 20 * ((n - 1) % entriesPerColumn); }

constexpr int groupPicture = 5;
constexpr int programPicture = 6;

inline int ShownItemCount() {
    return std::min(state.groupCount + state.programCount, mostLevelEntries);
}

// What item n shows: a group or a program entry of the current level.
struct ItemLook {
    std::string caption;
    int normalColour, activeColour, picture;
    std::string tooltip;
};

inline ItemLook LookOfItem(int n) {
    if (n <= state.groupCount) {
        const GroupEntry& group = state.groups[n];
        return {group.name, 15, 11, groupPicture, group.comment};
    }
    int k = n - state.groupCount;
    const ProgramEntry& program = state.programs[k];
    bool missing = k < static_cast<int>(state.programMissing.size()) && state.programMissing[k];
    if (missing) return {program.name, 12, 14, programPicture, "introuvable: " + program.location};
    return {program.name, 7, 10, programPicture, program.location};
}
