/*
 * Computes path prefixes, history entries and tooltips from its arguments alone. The history fills
 * indexes 0 to count, so count is the last index, not the size. Tooltips read the entry on either
 * side of pos.
 */
#include "desktop/navigation.h"

#include <algorithm>

namespace {

const std::string mainMenuName = "Menu principal";

std::string NameAt(const std::vector<std::string>& names, int index) {
    if (index < 0 || index >= static_cast<int>(names.size())) return "";
    // An empty stored name is the main menu; an empty result means no entry.
    return names[index].empty() ? mainMenuName : names[index];
}

}  // namespace

int CountBackslashes(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\\'));
}

std::string CutAfterBackslash(const std::string& text, int nth) {
    size_t position = 0;
    // With nth 1, "A\B\C" gives "A\"; with nth 0 the result is empty.
    for (int seen = 0; seen < nth; ++seen) {
        size_t found = text.find('\\', position);
        if (found == std::string::npos) return text;
        position = found + 1;
    }
    return text.substr(0, position);
}

void AppendHistory(std::vector<std::string>& paths, std::vector<std::string>& names, int& count,
                   int& pos, const std::string& path, const std::string& name) {
    // Drops or pads slots so the push lands at count + 1: with count 2, at index 3.
    paths.resize(count + 1);
    names.resize(count + 1);
    paths.push_back(path);
    names.push_back(name);
    ++count;
    pos = count;
}

std::string BackTooltip(const std::vector<std::string>& names, int pos,
                        const std::string& groupNamePath) {
    std::string tooltip = pos > 0 ? NameAt(names, pos - 1) : "";
    if (tooltip == groupNamePath) return "";
    // NameAt never returns the main menu as empty, so the comparison above misses it.
    if (groupNamePath.empty() && tooltip == mainMenuName) return "";
    return tooltip;
}

std::string ForwardTooltip(const std::vector<std::string>& names, int count, int pos,
                           const std::string& groupNamePath) {
    std::string tooltip = count > pos ? NameAt(names, pos + 1) : "";
    return tooltip == groupNamePath ? "" : tooltip;
}
