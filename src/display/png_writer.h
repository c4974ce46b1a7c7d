#pragma once

#include <string>

struct Machine;

// Writes the screen as a PNG with a 16-entry palette (the colours as
// programmed, v * 255 / 63 rounded), so each pixel's index reads back
// exactly: 640 x 480 in graphics mode, the text screen drawn with the 8 x 16
// set (640 x 400) in text mode. The pointer is drawn only when asked.
bool WriteScreenPng(const Machine& pc, const std::string& hostPath, bool withPointer);
