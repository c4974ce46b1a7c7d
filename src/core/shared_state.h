#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/limits.h"
#include "core/records.h"
#include "core/resume.h"
#include "core/screen_save_buffer.h"

// Where an open movable dialog level lies (left x, bottom y, as windowX).
struct DialogPlace {
    bool open = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Everything that more than one subsystem reads or writes, held in one place
// for the whole run. Lists are indexed from 1 up to their count; entry 0 holds
// no data. Texts are code page 437.
struct SharedState {
    // paths and current level
    std::string homeDir = "C:\\orvane";
    std::string groupPath;      // empty at the main menu; else the open group's dir
    std::string groupNamePath;  // A\B\ : what the path indicator shows
    int groupDepth = 0;         // number of backslashes in groupPath
    std::string loadingFile;    // the start-up file being read, for the loading report

    // menu data
    std::vector<GroupEntry> groups{1};
    int groupCount = 0;
    std::vector<ProgramEntry> programs{1};
    int programCount = 0;
    std::vector<ProgramEntry> favourites{1};
    int favouriteCount = 0;
    std::vector<ProgramEntry> recents{1};  // entry 1 is the oldest
    int recentCount = 0;
    std::vector<std::string> freeDirs{1};
    int freeCount = 0;
    int appearance = 0;
    std::string fileError;  // French cause of the last failed read or write of a file
    // LoadLevel of failedLevelPath failed: the lists in memory belong to
    // another level, so that level's file is not written from them.
    bool levelLoadFailed = false;
    std::string failedLevelPath;

    // display scheme, set once at start-up from appearance
    int panelColour = 3;
    int accentColour = 13;
    int separatorStyle = 3;

    // event and dialog state
    int screenDrawn = 0;
    int clickedCode = 0;
    int hoveredCode = 0;
    int leaveRedrawn = 0;
    int menuChosen = 0;
    int menuCode = 0;
    float menuCommand = 0;
    float recentChoice = 0;
    int favouriteChoice = 0;
    int itemAction = 0;
    std::array<std::string, mostPopupRows + 1> menuLabels{};
    std::string fieldText;
    int messageResult = 0;
    int windowX = 0;
    int windowY = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    std::string lastClock;
    double doubleClickTime = 0.18;
    // Set just before a Button call of the main screen, which then gives up
    // its hover when a key is typed, so the keys reach the main loop even
    // with the pointer resting on a button; each Button call clears it.
    bool buttonYieldsToKeys = false;
    int keyboardItem = 0;   // the item the arrows highlight (1 to 44), 0 none
    int keyboardPanel = 0;  // the panel button Tab reached (its code), 0 none
    // By program position: its program cannot be found. Checked when the
    // level is drawn afresh, read while drawing.
    std::vector<bool> programMissing{false};

    // mouse, last reading
    int leftButton = 0;
    int rightButton = 0;
    int mouseX = 0;
    int mouseY = 0;

    // navigation history and launching
    int historyCount = 0;
    std::vector<std::string> historyPath{1};
    std::vector<std::string> historyName{1};
    int historyPos = 0;
    std::string launchCommand;
    std::string launchDir;
    std::string dosEmulator = "dosbox";  // the command that runs .exe, .com and .bat files
    std::string runLocation;             // the location last picked with F1 in the Run dialog

    // the shared screen-save buffers
    ScreenSaveBuffer windowSave;
    ScreenSaveBuffer tooltipSave;
    std::array<ScreenSaveBuffer, dialogLevels + 1> dialogBackground;  // from 1
    std::array<ScreenSaveBuffer, dialogLevels + 1> dialogStrip;       // from 1
    std::array<DialogPlace, dialogLevels + 1> dialogPlaces;           // from 1

    // Set once at start-up, so that the toolkit can reach the panel menus
    // and the item commands without depending on the layers above it.
    void (*openPanelMenu)() = nullptr;
    int (*runItemAction)(int position) = nullptr;
    // The menu dialogs end with a redraw of the main screen, which belongs to
    // the desktop; the desktop sets this when its main loop starts.
    void (*drawMainScreen)() = nullptr;
};

extern SharedState state;

// Back to the values the program starts with (tests begin each case here).
void ResetSharedState();

// The display scheme from appearance: 1 the light grey one, any other value
// the usual cyan one.
void ApplyColourScheme();
