/*
 * Takes DOS paths apart and puts them together purely as text, without looking at the disk.
 * PathOnDriveC must come first, since AbsoluteComponents would take a leftover "C:" for a
 * component. That list, already free of "." and "..", is what DosPathOf joins again.
 */
#include "display/dos_paths.h"

#include <algorithm>

namespace {

char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::vector<std::string> SplitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (IsSeparator(c)) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // Pushed even when empty: "A\" gives "A" and "", and ApplyComponents skips the blank.
    parts.push_back(part);
    return parts;
}

// Uses the list as a stack, so A, B followed by "..\C" leaves A, C.
void ApplyComponents(std::vector<std::string>& components, const std::string& path) {
    for (const std::string& part : SplitComponents(path)) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!components.empty()) components.pop_back();
            continue;
        }
        components.push_back(part);
    }
}

}  // namespace

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string UpperLetters(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), UpperLetter);
    return text;
}

bool PathOnDriveC(const std::string& path, std::string& rest) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    rest = path;
    if (rest.size() >= 2 && rest[1] == ':') {
        if (UpperLetter(rest[0]) != 'C') return false;
        // "C:A.TXT" leaves the relative "A.TXT"; "C:" alone leaves "", which AbsoluteComponents
        // resolves to the current directory.
        rest = rest.substr(2);
    }
    return true;
}

std::vector<std::string> AbsoluteComponents(const std::string& rest,
                                            const std::string& currentDirectory) {
    std::vector<std::string> components;
    // The size check keeps substr(2), which drops "C:", within range.
    if ((rest.empty() || !IsSeparator(rest[0])) && currentDirectory.size() > 2) {
        ApplyComponents(components, currentDirectory.substr(2));
    }
    ApplyComponents(components, rest);
    return components;
}

bool StaysBelow(const std::string& rest) {
    if (rest.empty() || IsSeparator(rest[0])) return false;
    for (const std::string& part : SplitComponents(rest)) {
        // Refuses even "A\..\B", which would end below its start.
        if (part == "..") return false;
    }
    return true;
}

std::string DosPathOf(const std::vector<std::string>& components) {
    std::string dos = "C:\\";
    for (size_t i = 0; i < components.size(); ++i) {
        if (i > 0) dos += '\\';
        dos += UpperLetters(components[i]);
    }
    return dos;
}
