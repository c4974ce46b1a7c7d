#pragma once

// A fixture for the menu dialogs: a small home of our own on a scratch drive
// C: (current, as after start-up), the 8 x 16 set, the system's own large
// font and icons when the sample home has them, and a patterned screen so
// that every restore can be checked. The clock is kept from drawing and the
// main-screen redraw is counted.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "display/drawing_data.h"
#include "display/machine.h"
#include "display/picture.h"
#include "display/platform.h"
#include "display/rom_font.h"
#include "display/text.h"
#include "menu/menu_files.h"
#include "support/routine_run.h"
#include "support/screen_setup.h"
#include "support/scripted_host.h"
#include "support/test_support.h"

// Lines of a menu file, each ended with CR LF.
inline std::string Lines(std::initializer_list<std::string> lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// A list of a menu file: its count, then its blocks.
inline std::string GroupBlocks(const std::vector<GroupEntry>& groups) {
    std::string bytes = Lines({std::to_string(groups.size())});
    for (const GroupEntry& group : groups) bytes += Lines({group.name, group.comment, group.dir});
    return bytes;
}
inline std::string ProgramBlocks(const std::vector<ProgramEntry>& programs) {
    std::string bytes = Lines({std::to_string(programs.size())});
    for (const ProgramEntry& program : programs) {
        bytes += Lines({program.name, program.location, program.startDir});
    }
    return bytes;
}

inline int mainScreenRedraws = 0;
inline void CountRedraw() { ++mainScreenRedraws; }

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    // A fresh host, drive and state (for each case of a table).
    void Start() {
        hostStore = std::make_unique<ScriptedHost>();
        drive = MakeScratchDir("drive" + std::to_string(++starts));
        std::filesystem::create_directories(drive + "/orvane");
        CopySampleFiles();
        StartOnHost(host(), drive);
        ASSERT_TRUE(PrepareScreenTest());
        ASSERT_TRUE(ChangeDirectory(state.homeDir));
        if (!LoadLargeFont("C:\\orvane\\Mainfont.pkf", loadCause)) LoadBlockFont();
        for (int slot = 1; slot <= 15; ++slot)
            LoadPicture(std::string("C:\\orvane\\") + iconFiles[slot - 1], slot, loadCause);
        state.drawMainScreen = CountRedraw;
        mainScreenRedraws = 0;
        PaintPattern();
        host().Move(5, 5);  // away from every button a dialog polls
    }

    ScriptedHost& host() { return *hostStore; }
    // Keys typed once the dialog has had time to open its next field or box.
    ScriptedHost& Type(const std::string& keys) { return host().Wait(0.2).Key(keys); }

    // The host path of a file or directory of the home, given DOS-style.
    std::string HomePath(const std::string& homeRelative) const {
        std::string path = drive + "/orvane/" + homeRelative;
        for (char& c : path) c = c == '\\' ? '/' : c;
        return path;
    }
    void Put(const std::string& name, const std::string& bytes) const {
        WriteFileBytes(HomePath(name), bytes);
    }
    std::string Get(const std::string& name) const { return ReadFileBytes(HomePath(name)); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(HomePath(name)); }

    // A group's own directory with the two files the system gives it.
    void PutGroup(const std::string& dir, const std::string& name,
                  const std::string& lists = "0\r\n0\r\n") const {
        Put(dir + "dirinfo.cfg", Lines({name, dir}) + lists);
        Put(dir + "Libre.mnu", "0\r\n");
    }

    // Makes the level current and reads it (and its Libre.mnu) as the main
    // loop does when it opens one.
    void Enter(const std::string& groupPath, int depth) {
        state.groupPath = groupPath;
        state.groupDepth = depth;
        ASSERT_TRUE(LoadLevel()) << state.fileError;
        ASSERT_TRUE(ReadFreeDirs()) << state.fileError;
    }

    // An empty program file on the drive, given as a DOS path (C:\A\B.EXE).
    void PutOnDrive(const std::string& dosPath) const {
        std::string path = drive + "/" + dosPath.substr(3);
        for (char& c : path) c = c == '\\' ? '/' : c;
        WriteFileBytes(path, "");
    }

    // In the file browser F1 opened (centred, rows 18 pixels from y 162): a
    // double click on each row in turn, entering directories, choosing a file.
    void PickInBrowser(std::initializer_list<int> rows) {
        for (int row : rows) host().Wait(0.5).DoubleClick(230, 144 + 18 * row);
        host().Wait(0.5).Move(5, 5);
    }

    std::unique_ptr<ScriptedHost> hostStore;
    std::string drive;

private:
    static constexpr const char* iconFiles[15] = {
        "up.pkb",   "del.pkb",  "edit.pkb",     "his.pkb",     "gp2.pkb",
        "pr2.pkb",  "info.pkb", "question.pkb", "excla.pkb",   "error.pkb",
        "root.pkb", "home.pkb", "open.pkb",     "favoris.pkb", "rep.pkb"};

    void CopySampleFiles() const {
        std::filesystem::path sample = std::filesystem::path(ORVANE_SOURCE_DIR) / "data" / "home";
        std::vector<std::string> names(std::begin(iconFiles), std::end(iconFiles));
        names.push_back("Mainfont.pkf");
        for (const std::string& name : names) {
            if (std::filesystem::exists(sample / name)) {
                std::filesystem::copy_file(sample / name, drive + "/orvane/" + name);
            }
        }
    }

    // Every glyph a solid 5 x 7 block, for a checkout without the system's
    // font: texts of different lengths still measure differently.
    static void LoadBlockFont() {
        Drawing().largeFont[0][0][0] = 7;
        for (int glyph = 1; glyph <= 121; ++glyph) {
            Drawing().largeFont[glyph][0][0] = 5;
            for (int row = 1; row <= 7; ++row) {
                for (int column = 1; column <= 5; ++column)
                    Drawing().largeFont[glyph][row][column] = 1;
            }
        }
    }

    int starts = 0;
};
