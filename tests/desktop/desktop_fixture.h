#pragma once

// Small fixture homes for the main screen tests: menu files written by the
// test, with the system's own fonts and icons copied from the sample home,
// and the main loop run in-process on a scripted host.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "desktop/main_loop.h"
#include "desktop/main_screen.h"
#include "desktop/panel_menus.h"
#include "display/machine.h"
#include "display/picture.h"
#include "display/platform.h"
#include "display/rom_font.h"
#include "display/text.h"
#include "menu/item_actions.h"
#include "menu/menu_files.h"
#include "support/scripted_host.h"
#include "support/test_support.h"

struct FixtureGroup {
    std::string name, comment, dir;
};
struct FixtureProgram {
    std::string name, location, startDir;
};

inline std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

inline void AddEntries(std::vector<std::string>& lines, const std::vector<FixtureGroup>& groups,
                       const std::vector<FixtureProgram>& programs) {
    lines.push_back(std::to_string(groups.size()));
    for (const auto& g : groups) lines.insert(lines.end(), {g.name, g.comment, g.dir});
    lines.push_back(std::to_string(programs.size()));
    for (const auto& p : programs) lines.insert(lines.end(), {p.name, p.location, p.startDir});
}

// A DOS directory below the home (11\23\) as a host path.
inline std::string HomeHostPath(const std::string& drive, const std::string& dosDir) {
    std::string path = drive + "/orvane/" + dosDir;
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

// A drive whose orvane/ holds the sample fonts and icons, an empty recent
// list and this main menu.
inline std::string MakeDesktopDrive(const std::string& name,
                                    const std::vector<FixtureGroup>& groups,
                                    const std::vector<FixtureProgram>& programs) {
    namespace fs = std::filesystem;
    std::string drive = MakeScratchDir(name);
    fs::path home = fs::path(drive) / "orvane";
    fs::create_directories(home);
    for (const auto& file : fs::directory_iterator(fs::path(ORVANE_SOURCE_DIR) / "data" / "home")) {
        if (file.is_regular_file()) fs::copy_file(file.path(), home / file.path().filename());
    }
    std::vector<std::string> lines = {"C:\\orvane"};
    AddEntries(lines, groups, programs);
    lines.insert(lines.end(), {"0", "0"});
    WriteFileBytes((home / "init.cfg").string(), CrLfLines(lines));
    WriteFileBytes((home / "Libre.mnu").string(), CrLfLines({"0"}));
    WriteFileBytes((home / "Recent.cfg").string(), CrLfLines({"0"}));
    return drive;
}

inline void WriteFixtureGroup(const std::string& drive, const std::string& dir,
                              const std::string& name, const std::vector<FixtureGroup>& groups,
                              const std::vector<FixtureProgram>& programs) {
    std::vector<std::string> lines = {name, dir};
    AddEntries(lines, groups, programs);
    WriteFileBytes(HomeHostPath(drive, dir) + "dirinfo.cfg", CrLfLines(lines));
    WriteFileBytes(HomeHostPath(drive, dir) + "Libre.mnu", CrLfLines({"0"}));
}

// Where the pointer goes to press a button of the main screen.
struct Spot {
    int x, y;
};
inline Spot ItemSpot(int n) { return {n <= 22 ? 200 : 467, 25 + 20 * ((n - 1) % 22) - 9}; }
constexpr Spot mainMenuSpot{19, 200};
constexpr Spot backSpot{41, 200};
constexpr Spot forwardSpot{63, 200};
constexpr Spot upSpot{85, 200};
constexpr Spot quitSpot{64, 177};
// Inside the item area but on no item: where the pointer rests harmlessly.
constexpr Spot restSpot{636, 300};

// The hooks the start-up installs before the main loop.
inline void InstallHooks() {
    state.openPanelMenu = OpenPanelMenu;
    state.runItemAction = RunItemAction;
    state.drawMainScreen = DrawMainScreen;
}

class DesktopTest : public ::testing::Test {
protected:
    // The screen set-up puts the pointer in the middle: scripts begin after it.
    DesktopTest() { host.Wait(0.2); }

    ScriptedHost host;
    std::string drive;
    int exitStatus = -1;    // set when the loop ended through ExitProgram
    bool loopQuit = false;  // the main loop returned: the user quit

    ScriptedHost& Press(Spot spot) { return host.Click(spot.x, spot.y); }

    // The state start-up leaves behind: the main menu, its free directories
    // and the recent list read, the home directory current.
    void Start(bool withAssets = false) { StartOn(host, withAssets); }

    // The same on a host of the test's own.
    void StartOn(ScriptedHost& on, bool withAssets = false) {
        StartOnHost(on, drive);
        state.homeDir = "C:\\orvane";
        ASSERT_TRUE(ChangeDirectory(state.homeDir));
        ASSERT_TRUE(LoadLevel()) << state.fileError;
        ASSERT_TRUE(ReadFreeDirs()) << state.fileError;
        ASSERT_TRUE(LoadRecents()) << state.fileError;
        if (withAssets) LoadAssets();
    }

    void LoadAssets() {
        std::string error;
        ASSERT_TRUE(LoadRomFont(defaultRomFontPath, error)) << error;
        ASSERT_TRUE(LoadLargeFont("Mainfont.pkf", loadCause)) << loadCause;
        ASSERT_TRUE(LoadSmallFont("Font.dat", loadCause)) << loadCause;
        const char* icons[] = {"up.pkb",   "del.pkb",  "edit.pkb",     "his.pkb",     "gp2.pkb",
                               "pr2.pkb",  "info.pkb", "question.pkb", "excla.pkb",   "error.pkb",
                               "root.pkb", "home.pkb", "open.pkb",     "favoris.pkb", "rep.pkb"};
        for (int slot = 1; slot <= 15; ++slot) {
            ASSERT_TRUE(LoadPicture(icons[slot - 1], slot, loadCause)) << loadCause;
        }
    }

    // Runs the main loop, wired as startup wires it, until the script has
    // run out or the program ends.
    void RunLoop() {
        InstallHooks();
        try {
            RunMainLoop();
            loopQuit = true;
        } catch (const ScriptExhausted&) {
        } catch (const ProgramEnded& ended) {
            exitStatus = ended.status;
        }
    }

    // The text screen's row (from 1), without trailing blanks.
    static std::string TextRow(int row) {
        const auto& chars = Pc().vga.textChars;
        std::string text(chars.begin() + (row - 1) * textColumns,
                         chars.begin() + row * textColumns);
        while (!text.empty() && (text.back() == ' ' || text.back() == 0)) text.pop_back();
        return text;
    }

    static std::string TextScreen() {
        std::string screen;
        for (int row = 1; row <= textRows; ++row) screen += TextRow(row) + "\n";
        return screen;
    }
};
