#pragma once

#include <string>

// Redraws the clock box when the minute has moved on; cheap otherwise.
void RefreshClock();
// The date in French words, for the date tooltip.
std::string DateText();
