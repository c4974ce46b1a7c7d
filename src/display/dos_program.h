#pragma once

// Which locations of the menu are DOS programs, and which texts can reach
// the DOS emulator as they stand. Pure: no file is looked at, so the item
// list may ask it of every entry it draws.

#include <cstddef>
#include <string>

struct DosProgramLine {
    bool isDosProgram = false;
    bool isBatch = false;   // a .bat runs through CALL
    std::string program;    // the first word, as written: C:\JEUX\GAME.EXE
    std::string arguments;  // everything after it, blanks as written
};

namespace dos_program_detail {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

inline char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool EndsWithExtension(const std::string& word, const char* extension) {
    const std::string ext = extension;
    if (word.size() <= ext.size()) return false;
    for (size_t i = 0; i < ext.size(); ++i) {
        if (Lower(word[word.size() - ext.size() + i]) != ext[i]) return false;
    }
    return true;
}

// Characters a DOS name may hold besides letters and digits; those the
// emulator's command line treats specially are left out.
inline bool IsNameCharacter(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string("!#$&'()-@^_`{}~").find(c) != std::string::npos;
}

inline bool IsDosExtension(const std::string& word) {
    return EndsWithExtension(word, ".exe") || EndsWithExtension(word, ".com") ||
           EndsWithExtension(word, ".bat");
}

inline bool StartsWithDrive(const std::string& word) {
    return word.size() >= 3 &&
           ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z')) &&
           word[1] == ':' && word[2] == '\\';
}

// Where the program's path ends. Usually at the first blank; but a path
// that starts with a drive and runs on over blanks to a DOS program's name
// (C:\Mes jeux\A.EXE) is taken whole, so that it is refused by its name
// rather than handed to the shell. Words that look like arguments of their
// own (a drive path, a switch, a dot before the last one) end that run.
inline size_t ProgramEnd(const std::string& location, size_t start) {
    auto wordEnd = [&](size_t from) {
        while (from < location.size() && !IsBlank(location[from])) ++from;
        return from;
    };
    size_t end = wordEnd(start);
    std::string first = location.substr(start, end - start);
    if (IsDosExtension(first) || !StartsWithDrive(first) || first.find('.') != std::string::npos)
        return end;
    size_t next = end;
    for (;;) {
        while (next < location.size() && IsBlank(location[next])) ++next;
        if (next == location.size()) return end;
        size_t wordStop = wordEnd(next);
        std::string word = location.substr(next, wordStop - next);
        if (StartsWithDrive(word) || word[0] == '-' || word[0] == '/') return end;
        if (IsDosExtension(word)) return wordStop;
        if (word.find('.') != std::string::npos) return end;
        next = wordStop;
    }
}

}  // namespace dos_program_detail

// A first word that is a DOS path (no '/', which only host paths hold)
// ending in .exe, .com or .bat in any case makes the location a DOS program;
// the rest of the location, blanks as written, is its arguments.
inline DosProgramLine ClassifyLocation(const std::string& location) {
    using namespace dos_program_detail;
    size_t start = 0;
    while (start < location.size() && IsBlank(location[start])) ++start;
    size_t end = ProgramEnd(location, start);
    DosProgramLine line;
    line.program = location.substr(start, end - start);
    if (line.program.find('/') != std::string::npos || !IsDosExtension(line.program))
        return DosProgramLine{};
    line.isDosProgram = true;
    line.isBatch = EndsWithExtension(line.program, ".bat");
    line.arguments = location.substr(end);
    return line;
}

// The position of the first character that would change what the
// emulator's command line does rather than pass through it: a quote or a
// semicolon, a line break or another control code (tabs pass), and '%',
// which the emulator expands as in a batch file. npos when there is none.
inline size_t RefusedCharacter(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == ';' || c == '%' || c == 127 || (c < 32 && c != '\t')) return i;
    }
    return std::string::npos;
}

// A name the emulator shows as it is: 1 to 8 characters, then optionally a
// dot and 1 to 3 more, all of them plain ASCII a DOS name may hold. Other
// host names get made-up short names there and cannot be reached by theirs.
inline bool IsShortName(const std::string& name) {
    using namespace dos_program_detail;
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
    if (dot != std::string::npos && extension.empty()) return false;
    for (char c : base + extension) {
        if (!IsNameCharacter(c)) return false;
    }
    return true;
}
