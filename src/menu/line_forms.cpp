/*
 * Converts between a file's bytes held in memory and its lines of text, numbers and values. Reads
 * go through NextLine, which takes one line and moves the position and line number on; the line is
 * then copied or parsed. Fail records the cause that failed() tests, so a caller can chain reads
 * and look at the cause once. The reader holds only a view, so the bytes must outlive it.
 */
#include "menu/line_forms.h"

#include <string>

namespace {

// Far above every count and value the files keep, far below overflow.
constexpr long numberCeiling = 1000000000;

std::string LineSuffix(int line) { return ", ligne " + std::to_string(line); }

// A CR or LF inside a text would split its line and shift every line after
// it, so the writer turns them into blanks.
void AppendLine(std::string& bytes, std::string_view text) {
    for (char c : text) bytes += (c == '\r' || c == '\n') ? ' ' : c;
    bytes += "\r\n";
}

size_t SkipBlanks(std::string_view line, size_t at) {
    while (at < line.size() && line[at] == ' ') ++at;
    return at;
}

}  // namespace

std::string ParseValueLine(std::string_view line) {
    size_t start = SkipBlanks(line, 0);
    if (start < line.size() && line[start] == '"') {
        // A quote left open takes the rest of the line, and whatever follows the closing quote is
        // ignored: "a,b",3 gives a,b.
        size_t close = line.find('"', start + 1);
        size_t end = close == std::string_view::npos ? line.size() : close;
        return std::string(line.substr(start + 1, end - start - 1));
    }
    size_t comma = line.find(',', start);
    size_t end = comma == std::string_view::npos ? line.size() : comma;
    return std::string(line.substr(start, end - start));
}

bool ParseNumberLine(std::string_view line, long& number) {
    size_t at = SkipBlanks(line, 0);
    bool negative = false;
    if (at < line.size() && (line[at] == '-' || line[at] == '+')) negative = line[at++] == '-';
    size_t firstDigit = at;
    long long value = 0;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
        // Digits past the ceiling are still consumed, so that the check for stray characters
        // works, but no longer counted: 12345678901 stops at 1234567890 and is then cut to
        // 1000000000.
        if (value < numberCeiling) value = value * 10 + (line[at] - '0');
        ++at;
    }
    // An empty line, a lone sign or 12a is refused, and number keeps its old value.
    if (at == firstDigit || SkipBlanks(line, at) != line.size()) return false;
    if (value > numberCeiling) value = numberCeiling;
    number = static_cast<long>(negative ? -value : value);
    return true;
}

bool LineReader::NextLine(std::string_view& line) {
    if (failed()) return false;
    if (position_ >= bytes_.size())
        return Fail("fin de fichier inattendue" + LineSuffix(lineNumber_ + 1));
    size_t end = bytes_.find('\n', position_);
    if (end == std::string_view::npos) end = bytes_.size();
    line = bytes_.substr(position_, end - position_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Without a final LF this lands one past the end, which the next call still takes as end of
    // file; a final LF yields no extra empty line.
    position_ = end + 1;
    ++lineNumber_;
    if (line.size() > longestLine) {
        return Fail("ligne trop longue (plus de " + std::to_string(longestLine) + " octets)" +
                    LineSuffix(lineNumber_));
    }
    return true;
}

bool LineReader::Fail(const std::string& what) {
    // The first cause is kept, since it names the line where reading really stopped.
    if (cause_.empty()) cause_ = what;
    return false;
}

bool LineReader::ReadText(std::string& text) {
    std::string_view line;
    if (!NextLine(line)) return false;
    text = std::string(line);
    return true;
}

bool LineReader::ReadValue(std::string& value) {
    std::string_view line;
    if (!NextLine(line)) return false;
    value = ParseValueLine(line);
    return true;
}

bool LineReader::ReadNumber(long& number) {
    std::string_view line;
    if (!NextLine(line)) return false;
    if (!ParseNumberLine(line, number)) return Fail("nombre attendu" + LineSuffix(lineNumber_));
    return true;
}

bool LineReader::ReadCount(int& count, int most, int before) {
    long number = 0;
    if (!ReadNumber(number)) return false;
    if (number < 0)
        return Fail("nombre n\x82gatif (" + std::to_string(number) + ")" + LineSuffix(lineNumber_));
    // With most 100 and before 30, 70 passes, while 71 is refused and reported as 101.
    if (number > most - before) {
        return Fail(
            "trop d'entr\x82"
            "es (" +
            std::to_string(number + before) + ", au plus " + std::to_string(most) + ")" +
            LineSuffix(lineNumber_));
    }
    count = static_cast<int>(number);
    return true;
}

void LineWriter::Text(std::string_view text) { AppendLine(bytes_, text); }

void LineWriter::Number(long number) { AppendLine(bytes_, std::to_string(number)); }

void LineWriter::Value(std::string_view value) {
    // A quote further inside does no harm, since the reader looks for an opening one only after
    // the leading blanks: 5" disk stays plain.
    bool plainReadsBack = value.find(',') == std::string_view::npos &&
                          (value.empty() || (value.front() != ' ' && value.front() != '"'));
    bool quotable = value.find('"') == std::string_view::npos;
    if (plainReadsBack || !quotable) {
        AppendLine(bytes_, value);
    } else {
        AppendLine(bytes_, "\"" + std::string(value) + "\"");
    }
}
