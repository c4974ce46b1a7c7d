#pragma once

// The screen set-up the dialog and command fixtures share: the host's 8 x 16
// set, a clock that stays quiet, and a patterned screen read back whole.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using ScreenPixels = std::vector<uint8_t>;

// Loads the 8 x 16 set from the host's console font and keeps the clock from
// drawing over the screens under test; fails with the reason when the font
// cannot be read.
::testing::AssertionResult PrepareScreenTest();

// Every pixel in a pattern of all 16 colours, so that any restore can be
// checked pixel by pixel.
void PaintPattern();

// The whole screen, one palette index a pixel, row by row.
ScreenPixels Screen();
