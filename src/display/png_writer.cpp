/*
 * Turns the machine's current screen into an 8-bit indexed PNG file. WriteScreenPng gathers one
 * byte per pixel, from the pixel memory or from the rendered text screen, and hands them with the
 * DAC palette to WriteIndexedPng, which reports success only if the file also closes without
 * error.
 */
#include "display/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "display/machine.h"
#include "display/screen_image.h"

namespace {

// 6-bit DAC components to 8 bits, rounded to the nearest.
png_color EightBitColour(const std::array<uint8_t, 3>& dac) {
    // Adding 31, half the divisor rounded down, does the rounding: 32 gives (8160 + 31) / 63 =
    // 130, and 63 gives exactly 255.
    auto widen = [](uint8_t v) { return static_cast<png_byte>((v * 255 + 31) / 63); };
    return {widen(dac[0]), widen(dac[1]), widen(dac[2])};
}

bool WriteIndexedPng(const std::string& hostPath, int width, int height,
                     const std::vector<uint8_t>& indices,
                     const std::array<std::array<uint8_t, 3>, 16>& dacPalette) {
    FILE* file = std::fopen(hostPath.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports a later error by jumping back here with a nonzero value, so this one branch
    // cleans up for every call below and removes the partial file.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::remove(hostPath.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) palette[i] = EightBitColour(dacPalette[i]);
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, const_cast<png_bytep>(&indices[size_t(y) * width]));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at the close, so its result counts too.
    return std::fclose(file) == 0;
}

}  // namespace

bool WriteScreenPng(const Machine& pc, const std::string& hostPath, bool withPointer) {
    std::vector<uint8_t> indices;
    int height = 0;
    if (pc.vga.graphicsMode) {
        indices.assign(pc.vga.pixels.begin(), pc.vga.pixels.end());
        height = screenHeight;
    } else {
        indices = RenderTextScreen(pc.vga, true);
        height = textImageHeight;
    }
    // The indices are a local copy in both modes, so the pointer never marks the machine's own
    // pixels.
    if (withPointer) OverlayPointer(pc, indices);
    return WriteIndexedPng(hostPath, screenWidth, height, indices, pc.vga.palette);
}
