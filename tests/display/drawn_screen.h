#pragma once

// A fixture for the drawing routines: a scripted host in graphics mode, a
// scratch drive C: for fixture files, and the screen filled with one
// background colour so that every pixel a routine sets can be found.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "display/machine.h"
#include "display/platform.h"
#include "support/scripted_host.h"
#include "support/test_support.h"

class DrawnScreenTest : public ::testing::Test {
protected:
    static constexpr int background = 7;

    void SetUp() override {
        drive = MakeScratchDir("drive");
        StartOnHost(host, drive);
        FillBox(0, 0, screenWidth - 1, screenHeight - 1, background);
    }

    // A file in the current directory (C:\), as the loaders see it.
    void WriteFixture(const std::string& name, const std::string& bytes) {
        WriteFileBytes(drive + "/" + name, bytes);
    }

    // Every pixel that no longer holds the background, with its colour.
    std::map<std::pair<int, int>, int> ChangedPixels() const {
        std::map<std::pair<int, int>, int> changed;
        const auto& pixels = Pc().vga.pixels;
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                int colour = pixels[y * screenWidth + x];
                if (colour != background) changed[{x, y}] = colour;
            }
        }
        return changed;
    }

    ScriptedHost host;
    std::string drive;
};
