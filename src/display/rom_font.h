#pragma once

#include <cstdint>
#include <string>

// The adapter's 8 x 16 character set, read from a PSF font (PSF1 or PSF2,
// gzipped or not) in code page 437 layout.
bool LoadRomFont(const std::string& hostPath, std::string& error);
// 16 bytes, top row first, bit 7 the leftmost pixel.
const uint8_t* RomGlyph(uint8_t code);
// The system console font of Debian's console-data.
extern const char* const defaultRomFontPath;
