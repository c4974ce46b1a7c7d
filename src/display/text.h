#pragma once

// The three fonts: the small 6 x 8 font (Font.dat), the proportional large
// font (Mainfont.pkf) and the adapter's 8 x 16 set. Drawing only sets pixels
// where a glyph has ink.

#include <string>

// Neither the large font's height nor a glyph's width exceeds it.
constexpr int largeFontLimit = 11;

// Load into the display's fonts; false with the French cause in `error`
// when the file is missing, ends early or does not fit.
bool LoadSmallFont(const std::string& path, std::string& error);
bool LoadLargeFont(const std::string& path, std::string& error);

void DrawSmallText(int x, int y, const std::string& text, int colour);
void DrawLargeText(int x, int y, const std::string& text, int colour);
int MeasureLargeText(const std::string& text);
int FitLargeText(const std::string& text, int maximumWidth);
void DrawRomText(int x, int y, const std::string& text, int colour);
// True for the codes the large font has a glyph for: 32 to 126 and the code
// page 437 letters 128 to 152 (names and paths are shown in that font).
bool HasLargeGlyph(unsigned char code);

// Leading and trailing blanks (character 32) off.
std::string Trim(const std::string& text);
// First character upper case, the rest lower case; letters A to Z only.
std::string ProperCase(const std::string& text);
// Letters a to z to capitals, everything else left alone.
std::string UpperCase(const std::string& text);
