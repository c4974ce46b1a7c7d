#pragma once

#include <cstdint>
#include <vector>

// A saved screen rectangle: two words of width and height, then for each row
// its four bit planes of ceil(width / 8) bytes, packed two bytes a word.
// Callers treat it as opaque and pass it to SaveRect and PutRect.
using ScreenSaveBuffer = std::vector<int16_t>;
