#pragma once

#include <string>

// Reads a file of decimal integers separated by commas, blanks or line
// breaks, one value at a time, and knows where it stands for error messages.
class NumberListReader {
public:
    explicit NumberListReader(std::string bytes);
    // False at the end of the file or when the next value is not a number;
    // cause() then says which, in French, with the line.
    bool Next(int& value);
    std::string cause() const { return cause_; }
    int line() const { return line_; }

private:
    std::string bytes_;
    size_t position_ = 0;
    int line_ = 1;
    std::string cause_;
};

// Reads a number-list file whole; false with the French cause in `error`
// ("fichier introuvable", "fichier illisible" ...) when it cannot be read.
bool ReadNumberListFile(const std::string& path, std::string& bytes, std::string& error);
