#pragma once

// A fixture for the windows, dialogs, message boxes and text fields: a
// scripted host in graphics mode with the 8 x 16 set and a tiny large font,
// a screen painted in a pattern so that every restore can be checked pixel
// by pixel, and the clock kept from drawing over the screens under test.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/shared_state.h"
#include "display/drawing_data.h"
#include "display/machine.h"
#include "display/platform.h"
#include "display/rom_font.h"
#include "support/routine_run.h"
#include "support/screen_setup.h"
#include "support/scripted_host.h"
#include "support/test_support.h"

// Every glyph solid and 5 pixels wide, except the blank (3 wide, no ink),
// 'M' (6 wide) and 'i' (1 wide): a text of n plain characters measures
// 6n - 1, and any width can be made from these.
inline void LoadTinyLargeFont() {
    auto& font = Drawing().largeFont;
    constexpr int height = 7;
    font[0][0][0] = height;
    for (int glyph = 1; glyph <= 121; ++glyph) {
        int code = glyph + 31;
        int width = code == ' ' ? 3 : code == 'M' ? 6 : code == 'i' ? 1 : 5;
        font[glyph][0][0] = width;
        if (code == ' ') continue;
        for (int row = 1; row <= height; ++row) {
            for (int column = 1; column <= width; ++column) font[glyph][row][column] = 1;
        }
    }
}

class DialogScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartOnHost(host, MakeScratchDir("dialogs"));
        ASSERT_TRUE(PrepareScreenTest());
        LoadTinyLargeFont();
    }

    static int PixelOf(const ScreenPixels& screen, int x, int y) {
        return screen[y * screenWidth + x];
    }

    // Pixels of the rectangle (edges included) that differ between a and b.
    static int Differences(const ScreenPixels& a, const ScreenPixels& b, int x1, int y1, int x2,
                           int y2) {
        int count = 0;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) count += PixelOf(a, x, y) != PixelOf(b, x, y);
        }
        return count;
    }

    static int Differences(const ScreenPixels& a, const ScreenPixels& b) {
        return Differences(a, b, 0, 0, screenWidth - 1, screenHeight - 1);
    }

    // Runs the routine until the script has run out; true when it was still
    // running then (it had not returned by itself).
    static bool RunsUntilScriptEnds(const std::function<void()>& routine) {
        return !Returns(routine);
    }

    // Clicks where `where` says, worked out when the step is played (from
    // the geometry on the screen at that moment, once the routine has had
    // time to draw).
    void ClickWhere(std::function<std::pair<int, int>()> where) {
        host.Wait(0.2)
            .Then([where](Machine& pc) {
                auto [x, y] = where();
                pc.mouse.x = x;
                pc.mouse.y = y;
            })
            .Wait(0.05)
            .Down()
            .Up();
    }

    ScriptedHost host;
};
