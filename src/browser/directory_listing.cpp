#include "browser/directory_listing.h"

#include <algorithm>

#include "display/text.h"

namespace {

std::string ExtensionOf(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return "";
    return name.substr(dot + 1);
}

// The wanted kind as compared: upper case, without a leading dot.
std::string WantedKind(const std::string& wanted) {
    std::string kind = UpperCase(Trim(wanted));
    if (!kind.empty() && kind[0] == '.') kind.erase(0, 1);
    return kind;
}

bool IsWanted(const DirectoryEntry& entry, const std::string& kind) {
    std::string extension = UpperCase(ExtensionOf(entry.name));
    if (kind == "EXECUTE") {
        return entry.isExecutable || extension == "EXE" || extension == "COM" || extension == "BAT";
    }
    return !kind.empty() && extension == kind;
}

// A name is offered only when the path made of it names the file again: a
// backslash inside it would read as a directory separator, a name with no
// code page 437 form would name another file, and a control character (a
// line break) cannot stand in a line of a menu file.
bool CanBeListed(const DirectoryEntry& entry) {
    auto control = [](char c) { return static_cast<unsigned char>(c) < 32; };
    return !entry.name.empty() && entry.name[0] != '.' && entry.nameExact &&
           entry.name.find('\\') == std::string::npos &&
           std::none_of(entry.name.begin(), entry.name.end(), control);
}

// Without regard to case; names that differ only in case keep a fixed order.
// Each name is upper-cased once, not at every comparison.
void SortByName(std::vector<ListedItem>& items) {
    std::vector<std::pair<std::string, size_t>> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) keys.emplace_back(UpperCase(items[i].name), i);
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return items[a.second].name < items[b.second].name;
    });
    std::vector<ListedItem> sorted;
    sorted.reserve(items.size());
    for (const auto& key : keys) sorted.push_back(std::move(items[key.second]));
    items = std::move(sorted);
}

}  // namespace

std::vector<ListedItem> BuildListing(const std::vector<DirectoryEntry>& entries,
                                     const std::string& wanted) {
    std::vector<ListedItem> directories;
    std::vector<ListedItem> files;
    const std::string kind = WantedKind(wanted);
    for (const DirectoryEntry& entry : entries) {
        if (!CanBeListed(entry)) continue;
        if (entry.isDirectory) {
            directories.push_back({entry.name, true});
        } else if (IsWanted(entry, kind)) {
            files.push_back({entry.name, false});
        }
    }
    SortByName(directories);
    SortByName(files);
    directories.insert(directories.end(), files.begin(), files.end());
    return directories;
}

bool ReadListing(const std::string& directory, const std::string& wanted,
                 std::vector<ListedItem>& items) {
    std::string path = Trim(directory);
    if (path.size() > 3 && path.back() == '\\') path.pop_back();
    std::vector<DirectoryEntry> entries;
    if (!ListDirectory(path, entries)) return false;
    items = BuildListing(entries, wanted);
    return true;
}
