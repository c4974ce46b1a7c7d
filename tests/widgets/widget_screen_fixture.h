#pragma once

// A fixture for the buttons, pop-up menus and tooltips: a scripted host in
// graphics mode with the tiny fonts, a screen painted in one colour that no
// widget draws in, and the clock kept out of the pictures.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "core/shared_state.h"
#include "display/platform.h"
#include "support/scripted_host.h"
#include "support/test_support.h"
#include "tiny_fonts.h"

inline constexpr int background = 5;

class WidgetScreenTest : public ::testing::Test {
protected:
    // Cases of a table call it again: a fresh script, a blank screen.
    void SetUp() override { StartScreen(std::make_unique<ScriptedHost>()); }

    // The same start on a host of the test's own making.
    void StartScreen(std::unique_ptr<ScriptedHost> newHost) {
        hostStore = std::move(newHost);
        std::string drive = MakeScratchDir("drive");
        StartOnHost(host(), drive);
        LoadTinyFonts(drive);
        FillBox(0, 0, screenWidth - 1, screenHeight - 1, background);
        host().idleLimit = 1.0;
        state.lastClock = "10:00";  // keep the clock box out of the pictures
    }

    ScriptedHost& host() { return *hostStore; }

    static bool ScreenIsBlank() {
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                if (GetPixel(x, y) != background) return false;
            }
        }
        return true;
    }

    std::unique_ptr<ScriptedHost> hostStore;
};
