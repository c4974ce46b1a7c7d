// make_data SRC_DIR OUT_DIR
//
// Turns the readable sources of the system's data files (one character a
// pixel) into the number lists the program loads:
//   SRC_DIR/fonts/small.txt   -> OUT_DIR/Font.dat
//   SRC_DIR/fonts/large.txt   -> OUT_DIR/Mainfont.pkf
//   SRC_DIR/pictures/NAME.txt -> OUT_DIR/NAME.pkb
//   SRC_DIR/dos/NAME.COM.txt  -> OUT_DIR/DOS/NAME.COM (machine code in hex)
//   SRC_DIR/dos/NAME.BAT.txt  -> OUT_DIR/DOS/NAME.BAT (lines ending in CR LF)
// Every source is read and checked before anything is written, so a bad
// source leaves the output folder as it was. Errors name the file and line.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kSmallFirstCode = 33;
constexpr int kSmallLastCode = 125;
constexpr int kSmallRows = 8;
constexpr int kSmallColumns = 6;
constexpr int kLargeFirstCode = 32;
constexpr int kLargeLastCode = 152;
// Limits both the height of the large font and the width of each of its glyphs.
constexpr int kLargeMaxSize = 11;
constexpr int kPictureMaxSide = 33;

// Thrown by the readers and caught in main. It does not derive from std::exception, so a handler
// for that type would not catch it.
struct SourceError {
    std::string file;
    int line = 0;  // 0 when the fault belongs to the whole file
    std::string message;
};

struct SourceLine {
    int number = 0;
    std::string text;  // trailing blanks and CR removed
};

// A source file as numbered lines, read cursor included.
class Source {
public:
    Source(std::string path, std::vector<SourceLine> lines)
        : path_(std::move(path)), lines_(std::move(lines)) {}

    const std::string& path() const { return path_; }
    bool AtEnd() const { return next_ >= lines_.size(); }
    // Peek and Take do not check for the end, so callers test AtEnd first.
    const SourceLine& Peek() const { return lines_[next_]; }
    // The reference points into lines_, which does not change after construction, so it stays
    // valid while later lines are taken, as long as the Source lives.
    const SourceLine& Take() { return lines_[next_++]; }
    void SkipBlankLines() {
        while (!AtEnd() && Peek().text.empty()) ++next_;
    }
    // The line the next fault would be on: the next line, or one past the end.
    int LineForError() const {
        return AtEnd() ? (lines_.empty() ? 1 : lines_.back().number + 1) : Peek().number;
    }
    [[noreturn]] void Fail(int line, const std::string& message) const {
        throw SourceError{path_, line, message};
    }

private:
    std::string path_;
    std::vector<SourceLine> lines_;
    size_t next_ = 0;
};

Source ReadSource(const fs::path& path) {
    // Binary mode hands over the CR of a CR LF ending on every platform; the loop below removes
    // it.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError{path.string(), 0, "cannot open the file"};
    std::vector<SourceLine> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // Trailing blanks would otherwise count towards the length of a pixel row. Batch sources
        // pass through here too, so their lines lose trailing blanks as well.
        while (!text.empty() &&
               (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
            text.pop_back();
        }
        lines.push_back({number, text});
    }
    return Source(path.string(), std::move(lines));
}

std::vector<std::string> SplitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// Accepts one to four decimal digits and no sign, so std::stoi cannot overflow: the largest value
// is 9999. On failure value keeps what it had.
bool ParseCount(const std::string& word, int& value) {
    if (word.empty() || word.size() > 4) return false;
    if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    value = std::stoi(word);
    return true;
}

using Grid = std::vector<std::vector<int>>;  // rows of pixel values

// One glyph header line "char CODE [width 0] [comment]"; returns the declared
// width or -1 when none is given.
int ReadGlyphHeader(Source& source, int expectedCode, bool widthAllowed) {
    source.SkipBlankLines();
    if (source.AtEnd()) {
        source.Fail(source.LineForError(),
                    "missing glyph: expected \"char " + std::to_string(expectedCode) + "\"");
    }
    const SourceLine& line = source.Take();
    std::vector<std::string> words = SplitWords(line.text);
    int code = 0;
    // Words after the code are ignored as a comment, unless the first of them is "width", which is
    // taken as a declaration.
    if (words.size() < 2 || words[0] != "char" || !ParseCount(words[1], code)) {
        source.Fail(line.number, "expected \"char " + std::to_string(expectedCode) +
                                     "\", found \"" + line.text + "\"");
    }
    // The output holds no codes, so a glyph is known there by its position alone. One left out or
    // swapped would shift or exchange the shapes of other characters.
    if (code != expectedCode) {
        source.Fail(line.number, "glyphs out of order or missing: expected char " +
                                     std::to_string(expectedCode) + ", found char " +
                                     std::to_string(code));
    }
    if (words.size() >= 3 && words[2] == "width") {
        int width = 0;
        if (!widthAllowed || words.size() < 4 || !ParseCount(words[3], width) || width != 0) {
            source.Fail(line.number, "only \"width 0\" may be declared, in the large font");
        }
        // No pixel rows follow such a header; the caller must go straight on to the next glyph.
        return 0;
    }
    return -1;
}

// Rows of '#' (ink, 1) and '.' (none, 0) that must all be `width` long, or all
// as long as the first (1 to kLargeMaxSize) when `width` is -1.
Grid ReadInkRows(Source& source, int rowCount, int width, int code) {
    // Blank lines are not skipped inside a glyph: one has length 0 and fails the width checks. A
    // header that comes too early is also read as a row, and fails on its length or on the 'c' of
    // "char".
    Grid rows;
    for (int r = 0; r < rowCount; ++r) {
        if (source.AtEnd()) {
            source.Fail(source.LineForError(), "char " + std::to_string(code) + " ends after " +
                                                   std::to_string(r) + " of its " +
                                                   std::to_string(rowCount) + " rows");
        }
        const SourceLine& line = source.Take();
        if (width < 0) {
            // The first row fixes the width for the rest: after "##..#" each further row must have
            // 5 characters.
            width = int(line.text.size());
            if (width == 0 || width > kLargeMaxSize) {
                source.Fail(line.number, "char " + std::to_string(code) + " is " +
                                             std::to_string(width) +
                                             " pixels wide; widths run "
                                             "from 1 to " +
                                             std::to_string(kLargeMaxSize) +
                                             " (write \"width 0\" for an empty glyph)");
            }
        }
        if (int(line.text.size()) != width) {
            source.Fail(line.number, "row " + std::to_string(r + 1) + " of char " +
                                         std::to_string(code) + " has length " +
                                         std::to_string(line.text.size()) + ", expected " +
                                         std::to_string(width));
        }
        std::vector<int> row;
        for (size_t j = 0; j < line.text.size(); ++j) {
            char c = line.text[j];
            if (c != '#' && c != '.') {
                source.Fail(line.number, "bad character '" + std::string(1, c) + "' in column " +
                                             std::to_string(j + 1) + " (use '#' or '.')");
            }
            row.push_back(c == '#' ? 1 : 0);
        }
        rows.push_back(row);
    }
    return rows;
}

// The font readers stop after their last code; without this check, further glyphs in the source
// would be dropped silently.
void ExpectEnd(Source& source) {
    source.SkipBlankLines();
    if (!source.AtEnd()) source.Fail(source.Peek().number, "unexpected text after the last glyph");
}

// Commas stand only between values: {1, 0, 1} becomes "1,0,1" and CR LF.
std::string JoinRow(const std::vector<int>& row) {
    std::string text;
    for (size_t j = 0; j < row.size(); ++j) {
        if (j > 0) text += ',';
        text += std::to_string(row[j]);
    }
    return text + "\r\n";
}

// Writes 8 lines of 6 values for each of the 93 codes, with neither a header nor widths, so the
// position of a line tells its glyph and row. The source is taken by value because reading uses up
// its cursor.
std::string SmallFontFile(Source source) {
    std::string out;
    for (int code = kSmallFirstCode; code <= kSmallLastCode; ++code) {
        // With widths disallowed the header reader returns -1 or throws, so the result needs no
        // test and 8 rows always follow.
        ReadGlyphHeader(source, code, false);
        for (const auto& row : ReadInkRows(source, kSmallRows, kSmallColumns, code)) {
            out += JoinRow(row);
        }
    }
    ExpectEnd(source);
    return out;
}

int ReadHeight(Source& source) {
    source.SkipBlankLines();
    int height = 0;
    // Taken before the line is read, because afterwards LineForError would name the following
    // line.
    int lineNumber = source.LineForError();
    // At the end of the file the word list stays empty, so an empty source fails with the same
    // message as a wrong first line.
    std::vector<std::string> words =
        source.AtEnd() ? std::vector<std::string>{} : SplitWords(source.Take().text);
    if (words.size() < 2 || words[0] != "height" || !ParseCount(words[1], height)) {
        source.Fail(lineNumber, "expected \"height H\" first");
    }
    if (height < 1 || height > kLargeMaxSize) {
        source.Fail(lineNumber, "height " + std::to_string(height) + " is not between 1 and " +
                                    std::to_string(kLargeMaxSize));
    }
    return height;
}

// Writes the height once, then for each code a width line and that many values in each of its
// rows. With height 2, the rows "#." and ".#" become the lines "2", "1,0" and "0,1"; an empty
// glyph is the line "0" alone.
std::string LargeFontFile(Source source) {
    int height = ReadHeight(source);
    std::string out = std::to_string(height) + "\r\n";
    for (int code = kLargeFirstCode; code <= kLargeLastCode; ++code) {
        if (ReadGlyphHeader(source, code, true) == 0) {
            out += "0\r\n";
            continue;
        }
        Grid rows = ReadInkRows(source, height, -1, code);
        // There is a first row to measure, since ReadHeight refuses a height below 1.
        out += std::to_string(rows.front().size()) + "\r\n";
        for (const auto& row : rows) out += JoinRow(row);
    }
    ExpectEnd(source);
    return out;
}

int PictureValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Gives the same number as the digit '3', so the two cannot be told apart in the output.
    if (c == '.') return 3;   // transparent
    if (c == '-') return -1;  // transparent only when drawn straight from the file
    // Marks a bad character; -1 cannot serve for that, being a valid pixel value.
    return -2;
}

// Writes the side length and then the rows of a square picture. The first row sets the side, and
// as many rows of that length must follow.
std::string PictureFile(Source source) {
    Grid rows;
    int side = -1;
    while (!source.AtEnd()) {
        const SourceLine& line = source.Take();
        // Blank lines and '#' comments may stand anywhere, even between rows, and do not count as
        // rows.
        if (line.text.empty() || line.text[0] == '#') continue;
        if (side < 0) side = int(line.text.size());
        if (side > kPictureMaxSide) {
            source.Fail(line.number, "picture rows are " + std::to_string(side) +
                                         " pixels long; at most " +
                                         std::to_string(kPictureMaxSide) + " are allowed");
        }
        if (int(line.text.size()) != side) {
            source.Fail(line.number, "row has length " + std::to_string(line.text.size()) +
                                         ", expected " + std::to_string(side));
        }
        // Tested before the row is added, so a surplus row is reported on its own line; too few
        // rows can be noticed only after the loop.
        if (int(rows.size()) == side) {
            source.Fail(line.number,
                        "more rows than the " + std::to_string(side) + " of a square picture");
        }
        std::vector<int> row;
        for (size_t j = 0; j < line.text.size(); ++j) {
            int value = PictureValue(line.text[j]);
            if (value == -2) {
                source.Fail(line.number, "bad character '" + std::string(1, line.text[j]) +
                                             "' in column " + std::to_string(j + 1) +
                                             " (use 0-9, a-f, '.' or '-')");
            }
            row.push_back(value);
        }
        rows.push_back(row);
    }
    if (side < 0) source.Fail(0, "no picture rows");
    if (int(rows.size()) != side) {
        source.Fail(source.LineForError(), "only " + std::to_string(rows.size()) +
                                               " rows; a picture " + std::to_string(side) +
                                               " wide needs " + std::to_string(side));
    }
    std::string out = std::to_string(side) + "\r\n";
    for (const auto& row : rows) out += JoinRow(row);
    return out;
}

// Bytes above 127 fail whether char is signed, where they are negative, or unsigned, where they
// exceed 126. A tab fails too.
bool IsPrintableAscii(char c) { return c >= 32 && c <= 126; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A DOS program as bytes: pairs of hex digits and "quoted" ASCII text,
// separated by blanks; ';' starts a comment, as does '#' at a line's start.
std::string ComFile(Source source) {
    // The size limit at the end is 65536, less the 256 bytes below 100h, less 256 for the stack:
    // 65024.
    std::string out;
    while (!source.AtEnd()) {
        const SourceLine& line = source.Take();
        if (!line.text.empty() && line.text[0] == '#') continue;
        const std::string& text = line.text;
        // Quoted text is passed over in one step, so a ';' inside it does not start a comment.
        for (size_t i = 0; i < text.size() && text[i] != ';';) {
            if (text[i] == ' ' || text[i] == '\t') {
                ++i;
            } else if (text[i] == '"') {
                // There is no escape for a quote inside quoted text: the next '"' ends it, so that
                // character has to be written as the byte 22.
                size_t close = text.find('"', i + 1);
                if (close == std::string::npos)
                    source.Fail(line.number, "text without its closing quote");
                out += text.substr(i + 1, close - i - 1);
                i = close + 1;
            } else if (i + 1 < text.size() && HexValue(text[i]) >= 0 &&
                       HexValue(text[i + 1]) >= 0 &&
                       (i + 2 == text.size() || text[i + 2] == ' ' || text[i + 2] == '\t' ||
                        text[i + 2] == ';')) {
                // CD gives 12 * 16 + 13 = 205. A pair must be followed by a blank, a ';' or the
                // end of the line, so "CD21" is refused at its first digit instead of being read
                // as two bytes.
                out += static_cast<char>(HexValue(text[i]) * 16 + HexValue(text[i + 1]));
                i += 2;
            } else {
                source.Fail(line.number, "'" + text.substr(i, 1) + "' in column " +
                                             std::to_string(i + 1) +
                                             " (use two hex digits a byte, or \"text\")");
            }
        }
    }
    // A .COM is loaded at 100h into one 64 KB segment, its stack at the top.
    if (out.empty() || out.size() > 65280 - 256) source.Fail(0, "a .COM holds 1 to 65024 bytes");
    return out;
}

// Unlike in the other sources, '#' lines and blank lines are content here and are kept. The last
// line gets its CR LF even if the source lacks one.
std::string BatFile(Source source) {
    std::string out;
    while (!source.AtEnd()) {
        const SourceLine& line = source.Take();
        for (size_t i = 0; i < line.text.size(); ++i) {
            if (!IsPrintableAscii(line.text[i]))
                source.Fail(line.number, "a character that is not printable ASCII in column " +
                                             std::to_string(i + 1));
        }
        out += line.text + "\r\n";
    }
    return out;
}

// A finished file held in memory; name is relative to the output folder and may include a
// subfolder.
struct OutputFile {
    std::string name;
    std::string bytes;
};

// The *.txt files of a folder (none when it is missing), in name order.
std::vector<fs::path> SourcesIn(const fs::path& dir) {
    std::vector<fs::path> sources;
    if (fs::is_directory(dir)) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            // The comparison is exact, so a file ending in ".TXT" is passed over.
            if (entry.is_regular_file() && entry.path().extension() == ".txt")
                sources.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order; sorting makes the order of work, and so the first
    // error reported, repeatable.
    std::sort(sources.begin(), sources.end());
    return sources;
}

// Both fonts are required, while the picture and DOS folders may be missing. The first bad source
// throws and ends the whole build.
std::vector<OutputFile> BuildAll(const fs::path& sourceDir) {
    std::vector<OutputFile> outputs;
    outputs.push_back({"Font.dat", SmallFontFile(ReadSource(sourceDir / "fonts" / "small.txt"))});
    outputs.push_back(
        {"Mainfont.pkf", LargeFontFile(ReadSource(sourceDir / "fonts" / "large.txt"))});

    for (const auto& path : SourcesIn(sourceDir / "pictures")) {
        outputs.push_back({path.stem().string() + ".pkb", PictureFile(ReadSource(path))});
    }
    for (const auto& path : SourcesIn(sourceDir / "dos")) {
        std::string name = path.stem().string();  // BONJOUR.COM
        // The stem has lost only ".txt", so this is the inner extension, here ".COM". It must be
        // in capitals: NAME.com.txt ends in the error below.
        std::string extension = fs::path(name).extension().string();
        if (extension == ".COM") {
            outputs.push_back({"DOS/" + name, ComFile(ReadSource(path))});
        } else if (extension == ".BAT") {
            outputs.push_back({"DOS/" + name, BatFile(ReadSource(path))});
        } else {
            throw SourceError{path.string(), 0,
                              "a DOS source is named NAME.COM.txt or NAME.BAT.txt"};
        }
    }
    return outputs;
}

bool WriteAll(const fs::path& outDir, const std::vector<OutputFile>& outputs) {
    // Failures to create a folder are not tested here, because the file in it then cannot be
    // opened and the check after writing reports that.
    std::error_code error;
    fs::create_directories(outDir, error);
    for (const auto& output : outputs) {
        fs::path path = outDir / output.name;
        // Needed for names such as "DOS/NAME.COM", whose folder may not exist yet.
        fs::create_directories(path.parent_path(), error);
        // Binary mode keeps the bytes as built; in text mode Windows would turn each CR LF into CR
        // CR LF.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << output.bytes;
        // Closing flushes the buffer, so a write that fails only then, as on a full disk, is still
        // seen by the test below.
        out.close();
        if (!out) {
            std::cerr << "make_data: cannot write " << path.string() << "\n";
            // Stops at the first failure; files written before it stay in place.
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_data SRC_DIR OUT_DIR\n"
                     "  reads SRC_DIR/fonts/small.txt, SRC_DIR/fonts/large.txt and\n"
                     "  SRC_DIR/pictures/*.txt and SRC_DIR/dos/*.txt; writes Font.dat,\n"
                     "  Mainfont.pkf, NAME.pkb and DOS/NAME.COM, DOS/NAME.BAT into OUT_DIR\n";
        return 1;
    }
    std::vector<OutputFile> outputs;
    try {
        outputs = BuildAll(argv[1]);
    } catch (const SourceError& error) {
        std::cerr << "make_data: " << error.file;
        // Gives "file:12: message", or "file: message" when the error has no line.
        if (error.line > 0) std::cerr << ":" << error.line;
        std::cerr << ": " << error.message << "\n";
        return 1;
    }
    return WriteAll(argv[2], outputs) ? 0 : 1;
}
