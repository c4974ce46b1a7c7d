// make_icon PICTURE.txt OUT.png SCALE
//
// Draws one picture source (the format make_data reads: N rows of N
// characters, a hex digit a palette index, '.' and '-' transparent) as an
// RGBA PNG, each pixel a SCALE x SCALE square, in the adapter's default
// colours. The desktop entry's icon is made this way from the About box's
// picture, so it is the program's own art.

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The sixteen colours the adapter starts with, as 6-bit DAC values.
constexpr unsigned char defaultColours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

constexpr int mostSide = 33;

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "make_icon: " << message << "\n";
    std::exit(1);
}

std::vector<std::string> ReadRows(const std::string& path) {
    std::ifstream in(path);
    if (!in) Fail(path + ": cannot be read");
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        rows.push_back(line);
    }
    if (rows.empty() || rows.size() > mostSide) Fail(path + ": expected 1 to 33 rows");
    for (const std::string& row : rows)
        if (row.size() != rows.size()) Fail(path + ": the picture is not square");
    return rows;
}

// Red, green, blue, alpha of one source character.
void Colour(char c, unsigned char rgba[4], const std::string& path) {
    int index = -1;
    if (c >= '0' && c <= '9') index = c - '0';
    if (c >= 'a' && c <= 'f') index = c - 'a' + 10;
    if (c == '.' || c == '-') {
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
        return;
    }
    if (index < 0) Fail(path + ": unknown pixel '" + std::string(1, c) + "'");
    for (int i = 0; i < 3; ++i) rgba[i] = (defaultColours[index][i] * 255 + 31) / 63;
    rgba[3] = 255;
}

void WritePng(const std::string& path, int side, const std::vector<unsigned char>& pixels) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) Fail(path + ": cannot be written");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        std::fclose(file);
        Fail(path + ": PNG encoding failed");
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < side; ++y)
        png_write_row(png, const_cast<unsigned char*>(&pixels[size_t(y) * side * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0) Fail(path + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) Fail("usage: make_icon PICTURE.txt OUT.png SCALE");
    int scale = std::atoi(argv[3]);
    if (scale < 1 || scale > 16) Fail(std::string("scale ") + argv[3] + ": expected 1 to 16");
    std::vector<std::string> rows = ReadRows(argv[1]);
    int side = int(rows.size()) * scale;
    std::vector<unsigned char> pixels(size_t(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            Colour(rows[y / scale][x / scale], &pixels[(size_t(y) * side + x) * 4], argv[1]);
    }
    WritePng(argv[2], side, pixels);
}
