#pragma once

// The three line forms of the menu files, over a byte buffer and free of side
// effects. Lines end with CR LF; a bare LF is taken as well, so that a file
// edited on another system still reads.
//
//   text line    the whole line, nothing removed
//   number line  a decimal integer, blanks around it allowed
//   value line   leading blanks skipped; ends at the first comma, or runs
//                between two double quotes, which are dropped

#include <string>
#include <string_view>

// The value a value line holds (the line without its CR LF).
std::string ParseValueLine(std::string_view line);

// The number a number line holds, saturated far beyond any count the files
// keep; false when the line holds anything but one integer.
bool ParseNumberLine(std::string_view line, long& number);

// No name, comment or path the system keeps comes near this: a longer line is
// damage.
constexpr size_t longestLine = 4096;

// Reads a file from its first line forward. The first failure stops it:
// every later read fails too, and cause() says what went wrong and where, in
// French ("fin de fichier inattendue, ligne 12").
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

    bool ReadText(std::string& text);
    bool ReadValue(std::string& value);
    bool ReadNumber(long& number);
    // A list length from 0 to `most`; `before` entries already taken from the
    // same limit are counted in the message.
    bool ReadCount(int& count, int most, int before = 0);

    int lineNumber() const { return lineNumber_; }  // lines read so far
    const std::string& cause() const { return cause_; }
    bool failed() const { return !cause_.empty(); }

private:
    bool NextLine(std::string_view& line);
    bool Fail(const std::string& what);

    std::string_view bytes_;
    size_t position_ = 0;
    int lineNumber_ = 0;
    std::string cause_;
};

// Builds a file whole in memory, in the forms the reader takes back.
class LineWriter {
public:
    void Text(std::string_view text);
    void Number(long number);
    // Quoted when plain writing would not read back the same (a comma, a
    // leading blank or quote).
    void Value(std::string_view value);

    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};
