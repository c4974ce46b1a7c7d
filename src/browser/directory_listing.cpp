#include "browser/directory_listing.h"

#include <algorithm>

#include "display/text.h"

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The wanted kind as compared: upper case, without a leading dot.
std::string WantedKind(const std::string& wanted) {
    std::string kind = UpperCase(Trim(wanted));
    if (!kind.empty() && kind[0] == '.') kind.erase(0, 1);
    return kind;
}

// Compares the name's extension with an upper-case one, without copying it.
bool HasExtension(const std::string& name, const std::string& extension) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return extension.empty();
    if (name.size() - dot - 1 != extension.size()) return false;
    for (size_t i = 0; i < extension.size(); ++i) {
        if (Upper(name[dot + 1 + i]) != extension[i]) return false;
    }
    return true;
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
// Both compare as bytes without sign, as strings do.
bool NameBefore(const std::string& a, const std::string& b) {
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        auto x = static_cast<unsigned char>(Upper(a[i]));
        auto y = static_cast<unsigned char>(Upper(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

// Names padded with zero bytes, which no name holds, so that a name that
// ends first comes first, as in NameBefore.
uint64_t UpperBytes(const std::string& name, size_t from) {
    uint64_t bytes = 0;
    for (size_t i = from; i < from + 8; ++i) {
        unsigned char c = i < name.size() ? static_cast<unsigned char>(Upper(name[i])) : 0;
        bytes = bytes << 8 | c;
    }
    return bytes;
}

}  // namespace

// The heap's order: the entry shown first is at its top. Directories come
// first; the names then compare by their first bytes, and whole on a tie.
struct Listing::ShownLater {
    const std::vector<DirectoryEntry>* entries;
    bool operator()(const Pending& a, const Pending& b) const {
        if (a.isDirectory != b.isDirectory) return b.isDirectory;
        if (a.head != b.head) return a.head > b.head;
        if (a.next != b.next) return a.next > b.next;
        return NameBefore((*entries)[b.index].name, (*entries)[a.index].name);
    }
};

Listing::Listing(DirectoryReading read, const std::string& wanted)
    : reading(std::move(read)), kind(WantedKind(wanted)) {
    executeKind = kind == "EXECUTE";
    const std::vector<DirectoryEntry>& entries = reading.entries;
    for (unsigned i = 0; i < entries.size(); ++i) {
        const DirectoryEntry& entry = entries[i];
        if (!CanBeListed(entry)) continue;
        // What may be a program is kept until the list reaches it.
        bool mayExecute = executeKind && (!entry.executableKnown || entry.isExecutable);
        if (entry.isDirectory || mayExecute || FileOfKind(entry)) {
            pending.push_back(
                {UpperBytes(entry.name, 0), UpperBytes(entry.name, 8), i, entry.isDirectory});
        }
    }
    // A heap costs a few comparisons an entry; only what is shown is sorted.
    std::make_heap(pending.begin(), pending.end(), ShownLater{&reading.entries});
}

bool Listing::FileOfKind(const DirectoryEntry& entry) const {
    if (!executeKind) return !kind.empty() && HasExtension(entry.name, kind);
    return HasExtension(entry.name, "EXE") || HasExtension(entry.name, "COM") ||
           HasExtension(entry.name, "BAT");
}

bool Listing::FindNext() const {
    while (!pending.empty()) {
        std::pop_heap(pending.begin(), pending.end(), ShownLater{&reading.entries});
        DirectoryEntry& entry = reading.entries[pending.back().index];
        pending.pop_back();
        bool shown = entry.isDirectory || FileOfKind(entry);
        if (!shown) {
            reading.Settle(entry);
            shown = entry.isExecutable;
        }
        if (shown) {
            found.push_back({entry.name, entry.isDirectory});
            return true;
        }
    }
    return false;
}

const ListedItem* Listing::At(int position) const {
    if (position < 1) return nullptr;
    while (found.size() < static_cast<size_t>(position) && FindNext()) {
    }
    return static_cast<size_t>(position) <= found.size() ? &found[position - 1] : nullptr;
}

int Listing::CountUpTo(int limit) const {
    At(limit);
    return std::min(static_cast<int>(found.size()), limit);
}

Listing BuildListing(const std::vector<DirectoryEntry>& entries, const std::string& wanted) {
    DirectoryReading reading;
    reading.entries = entries;
    return Listing(std::move(reading), wanted);
}

bool ReadListing(const std::string& directory, const std::string& wanted, Listing& listing) {
    std::string path = Trim(directory);
    if (path.size() > 3 && path.back() == '\\') path.pop_back();
    DirectoryReading reading;
    if (!reading.Read(path)) return false;
    listing = Listing(std::move(reading), wanted);
    return true;
}
