#pragma once

// A fixture for the panel menus and their commands: a copy of the sample home
// on drive C: (current, as after start-up), the 8 x 16 set, the system's own
// large font when the sample home has it, and a patterned screen so that every
// restore can be checked pixel by pixel. The clock is kept from drawing.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "display/machine.h"
#include "display/platform.h"
#include "display/rom_font.h"
#include "display/text.h"
#include "support/routine_run.h"
#include "support/screen_setup.h"
#include "support/scripted_host.h"
#include "support/test_support.h"

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    // A fresh host, drive and state (for each case of a table).
    void Start() {
        hostStore = std::make_unique<ScriptedHost>();
        drive = MakeSampleDrive("drive");
        StartOnHost(host(), drive);
        ASSERT_TRUE(PrepareScreenTest());
        ASSERT_TRUE(ChangeDirectory(state.homeDir));
        fontLoaded = std::filesystem::exists(drive + "/orvane/Mainfont.pkf") &&
                     LoadLargeFont(state.homeDir + "\\Mainfont.pkf", loadCause);
        PaintPattern();
        // The .EXE files here are scripts standing in for DOS programs; the
        // emulator that DOS programs go to is one too, noting where it started.
        state.dosEmulator = MakeScratchDir("emulator") + "/dosbox";
        WriteProgram(state.dosEmulator);
    }

    ScriptedHost& host() { return *hostStore; }

    // The rectangle (edges included) as a list of pixels.
    static ScreenPixels Area(int x1, int y1, int x2, int y2) {
        ScreenPixels area;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) area.push_back(static_cast<uint8_t>(GetPixel(x, y)));
        }
        return area;
    }

    static int CountColour(int colour, int x1, int y1, int x2, int y2) {
        int count = 0;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) count += GetPixel(x, y) == colour;
        }
        return count;
    }

    // The host file standing for a file of the home directory.
    std::string HomeFile(const std::string& name) const { return drive + "/orvane/" + name; }

    // A program on drive C: that writes the directory it was started in to
    // started.txt at the drive's top.
    void WriteProgram(const std::string& hostPath) const {
        WriteFileBytes(hostPath, "#!/bin/sh\npwd -P > '" + drive + "/started.txt'\n");
        std::filesystem::permissions(hostPath, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
    }
    // Where that program ran, as a canonical host path ("" if it did not run).
    std::string StartedIn() const {
        std::string text = ReadFileBytes(drive + "/started.txt");
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }

    std::unique_ptr<ScriptedHost> hostStore;
    std::string drive;
    bool fontLoaded = false;
};
