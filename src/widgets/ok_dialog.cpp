/*
 * Runs a loop that keeps the dialog up and polls its button until Ok or Escape ends it. Both
 * answers go through state.clickedCode, so they share one way out.
 */
#include "widgets/ok_dialog.h"

#include "core/shared_state.h"
#include "display/platform.h"
#include "widgets/button.h"
#include "widgets/clock.h"
#include "widgets/dialog_window.h"

namespace {

constexpr int okCode = 1;

}  // namespace

void ShowOkDialog(int width, int height, const std::string& title, int level,
                  void (*drawContents)()) {
    state.screenDrawn = 0;
    for (;;) {
        RefreshClock();
        DialogWindow(-1, -1, width, height, title, 1, 0, level);
        if (state.screenDrawn == 0) drawContents();
        if (ReadKey() == "\x1b") state.clickedCode = okCode;
        state.buttonYieldsToKeys = true;  // Escape works with the pointer on Ok too
        Button(state.windowX + state.windowWidth - 58, state.windowY - 7, 50, 20, okCode, "Ok",
               {.fillColour = state.panelColour, .tooltip = "Fermer cette fenetre"});
        if (state.clickedCode == okCode) {
            // Cleared before returning, so that the caller's own polling does not take this code
            // for a click of its own.
            state.clickedCode = 0;
            CloseDialog(level);
            return;
        }
        state.screenDrawn = 1;
        state.clickedCode = 0;
    }
}
