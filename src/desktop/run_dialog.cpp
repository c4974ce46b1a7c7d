#include "desktop/run_dialog.h"

#include "browser/file_browser.h"
#include "core/limits.h"
#include "desktop/launch.h"
#include "desktop/main_screen.h"
#include "display/text.h"
#include "widgets/frame.h"
#include "widgets/text_field.h"
#include "widgets/window.h"

namespace {

constexpr int runFieldLength = 50;

// Neither a window nor a background save: the dialog ends with a full
// redraw or a launch.
void DrawRunWindow() {
    state.windowX = 170;
    state.windowY = 195;
    state.windowWidth = 300;
    state.windowHeight = 90;
    OpenWindow(170, 195, 300, 90, 1, "Lancer", 7, 0);
    DrawFrame(180, 160, 280, 20, -10, state.accentColour, "", 0, 0);
    DrawLargeText(182, 170, "F1 = Parcourir", 4);
}

}  // namespace

std::string StartDirOfLocation(const std::string& location) {
    size_t lastBackslash = location.rfind('\\');
    if (lastBackslash == std::string::npos) return "";
    std::string startDir = location.substr(0, lastBackslash);
    // "C:" alone (or nothing, for \PROG.EXE) would mean the current
    // directory, not the root the program lies in.
    if (startDir.empty() || (startDir.size() == 2 && startDir[1] == ':')) startDir += '\\';
    return startDir;
}

Resume RunDialog() {
    state.menuCommand = 0;
    state.screenDrawn = 0;
    DrawRunWindow();
    for (;;) {
        TextField(184, 143, 33, runFieldLength, 0, 0, state.runLocation, -1);
        if (state.fieldText != browseMarker) break;
        std::string picked = BrowseFile("Parcourir", "execute");
        if (PickedPathFits(picked, runFieldLength)) state.runLocation = picked;
    }
    if (state.fieldText.empty()) {
        state.screenDrawn = 0;
        DrawMainScreen();
        return Resume::itemList;
    }
    state.launchCommand = state.fieldText;
    state.launchDir = StartDirOfLocation(state.launchCommand);
    return LaunchProgram();
}
