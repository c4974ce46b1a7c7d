#include "display/number_list.h"

#include <cstdint>
#include <limits>

#include "display/platform.h"

namespace {

// DOS editors end a text file with Ctrl-Z; nothing after it is data.
constexpr char endOfFileMark = '\x1A';

bool IsBlank(char c) { return c == ' ' || c == '\r' || c == '\n'; }

bool EndsNumber(char c) { return c == ',' || IsBlank(c) || c == endOfFileMark; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

NumberListReader::NumberListReader(std::string bytes) : bytes_(std::move(bytes)) {
    size_t mark = bytes_.find(endOfFileMark);
    if (mark != std::string::npos) bytes_.resize(mark);
}

bool NumberListReader::Next(int& value) {
    while (position_ < bytes_.size() && IsBlank(bytes_[position_])) {
        if (bytes_[position_] == '\n') ++line_;
        ++position_;
    }
    if (position_ >= bytes_.size()) {
        // Blame the last line that holds anything, not the empty one after
        // the final line break.
        int lastLine = line_;
        for (size_t i = bytes_.size(); i > 0 && IsBlank(bytes_[i - 1]); --i) {
            if (bytes_[i - 1] == '\n' && lastLine > 1) --lastLine;
        }
        cause_ = "fin de fichier inattendue, ligne " + std::to_string(lastLine);
        return false;
    }

    size_t at = position_;
    bool negative = false;
    if (bytes_[at] == '-' || bytes_[at] == '+') negative = bytes_[at++] == '-';
    if (at >= bytes_.size() || !IsDigit(bytes_[at])) {
        cause_ = "nombre attendu, ligne " + std::to_string(line_);
        return false;
    }
    int64_t magnitude = 0;
    for (; at < bytes_.size() && IsDigit(bytes_[at]); ++at) {
        // Stop growing once it is plainly out of range, so no overflow.
        if (magnitude <= 100000) magnitude = magnitude * 10 + (bytes_[at] - '0');
    }
    if (at < bytes_.size() && !EndsNumber(bytes_[at])) {
        cause_ = "nombre attendu, ligne " + std::to_string(line_);
        return false;
    }
    int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue < std::numeric_limits<int16_t>::min() ||
        signedValue > std::numeric_limits<int16_t>::max()) {
        cause_ = "nombre hors limites, ligne " + std::to_string(line_);
        return false;
    }

    // One separating comma belongs to this value, also after a few blanks
    // ("1 , 2"); line breaks are left to the next read so lines stay counted.
    size_t after = at;
    while (after < bytes_.size() && bytes_[after] == ' ') ++after;
    if (after < bytes_.size() && bytes_[after] == ',') at = after + 1;
    position_ = at;
    value = static_cast<int>(signedValue);
    cause_.clear();
    return true;
}

bool ReadNumberListFile(const std::string& path, std::string& bytes, std::string& error) {
    FileRead outcome = ReadFileUpTo(path, largestReadFile, bytes);
    if (outcome == FileRead::ok) return true;
    error = outcome == FileRead::missing      ? "fichier introuvable"
            : outcome == FileRead::notRegular ? "pas un fichier ordinaire"
            : outcome == FileRead::tooLarge   ? "fichier trop grand (plus de 2 Mo)"
                                              : "fichier illisible";
    return false;
}
