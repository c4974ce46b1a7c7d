#pragma once

// Fonts small enough to reason about pixel by pixel, written by the test and
// loaded through the ordinary loaders from drive C: of the scripted host.
//
// Large font: height 1; every glyph 5 wide with one dot in its first column,
// except 'i' (1 wide) and 'm' (4 wide). So a text drawn at (x, y) has its
// first dot at (x + 1, y + 1), and MeasureLargeText of n ordinary
// characters is 6n - 1.
// Small font: capitals and other signs have one dot at row 1, column 1 (the
// cell's top-left ink position); small letters at row 8, column 6 instead.

#include <string>

void LoadTinyFonts(const std::string& driveC);
