#include "browser/directory_listing.h"

#include <algorithm>

#include "display/text.h"

namespace {

std::string ExtensionOf(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return "";
    return name.substr(dot + 1);
}

bool IsWanted(const DirectoryEntry& entry, const std::string& wanted) {
    std::string extension = UpperCase(ExtensionOf(entry.name));
    std::string kind = UpperCase(Trim(wanted));
    if (!kind.empty() && kind[0] == '.') kind.erase(0, 1);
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
bool NameBefore(const ListedItem& a, const ListedItem& b) {
    std::string upperA = UpperCase(a.name);
    std::string upperB = UpperCase(b.name);
    if (upperA != upperB) return upperA < upperB;
    return a.name < b.name;
}

}  // namespace

std::vector<ListedItem> BuildListing(const std::vector<DirectoryEntry>& entries,
                                     const std::string& wanted) {
    std::vector<ListedItem> directories;
    std::vector<ListedItem> files;
    for (const DirectoryEntry& entry : entries) {
        if (!CanBeListed(entry)) continue;
        if (entry.isDirectory) {
            directories.push_back({entry.name, true});
        } else if (IsWanted(entry, wanted)) {
            files.push_back({entry.name, false});
        }
    }
    std::sort(directories.begin(), directories.end(), NameBefore);
    std::sort(files.begin(), files.end(), NameBefore);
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
