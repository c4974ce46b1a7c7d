/*
 * Shows a tooltip and returns once it has closed again.
 */
#pragma once

#include <string>

void ShowTooltip(int x, int y, std::string text, int hotLeft, int hotRight, int hotTop,
                 int hotBottom, int borderColour, int fillColour, int textColour, int upperCase);
