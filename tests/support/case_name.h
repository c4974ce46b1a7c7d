#pragma once

// A readable name for a case of a parameterised test, from a text that
// describes it: its words run together, each capitalised, then its place in
// the table, which keeps two cases of one text apart ("a group with a
// sub-group", 3 -> "AGroupWithASubGroup_3"; "--scale=2", 0 -> "Scale2_0").
// Characters other than ASCII letters and digits only separate words.

#include <string>
#include <vector>

inline std::string CaseName(const std::string& text, size_t index) {
    std::string name;
    bool wordStarts = true;
    for (unsigned char c : text) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool digit = c >= '0' && c <= '9';
        if (!letter && !digit) {
            wordStarts = true;
            continue;
        }
        name += wordStarts && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c);
        wordStarts = false;
    }
    return (name.empty() ? "Case" : name) + "_" + std::to_string(index);
}

// The words of a command line, for CaseName.
inline std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += word + " ";
    return text;
}
