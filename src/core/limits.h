#pragma once

// Every limit that more than one part of the program relies on, named once.

#include <string_view>

// Groups and program entries of one level together, shown in two columns.
constexpr int mostLevelEntries = 44;
constexpr int entriesPerColumn = 22;

constexpr int mostFavourites = 30;
constexpr int mostRecents = 30;  // entry 1 is the oldest; a full list drops it

// Rows of a pop-up menu (what menuLabels holds, from 1).
constexpr int mostPopupRows = 20;

// The icon store: slots 1 to 15, each at most 33 x 33 pixels.
constexpr int iconSlots = 15;
constexpr int largestIconSide = 33;

// Movable dialog windows nest at levels 1 (message boxes) to 3 (the browser).
constexpr int dialogLevels = 3;

// A tooltip holds at most three lines of 40 characters.
constexpr int tooltipLineLength = 40;
constexpr int mostTooltipChars = 3 * tooltipLineLength;

// Keystrokes the BIOS keyboard buffer holds; one more typed is lost.
constexpr int keyboardBufferSize = 15;

// What a text field returns when F1 asked for the file browser.
constexpr std::string_view browseMarker = ",<F1>,";
