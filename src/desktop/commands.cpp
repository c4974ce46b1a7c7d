/*
 * Carries out menu commands: each clears state.menuCommand first, and two of them tell the caller
 * through Resume whether to go on, quit or set the screen up again.
 */
#include "desktop/commands.h"

#include <string>

#include "display/platform.h"
#include "widgets/message_box.h"

Resume QuitAfterConfirmation() {
    state.menuCommand = 0;
    std::string question = "Voulez-vous vraiment quitter?";
    state.messageResult = MessageBox("Vyr Orvane", 1, question, "ouinon", 2, -1);
    return state.messageResult == answerOui ? Resume::quit : Resume::goOn;
}

Resume OpenDosShell() {
    state.menuCommand = 0;
    std::string howToReturn = "Tapez \"EXIT\" pour retourner sur Orvane.";
    // The box comes before SetTextMode, while the graphics screen is still up.
    state.messageResult = MessageBox("Vyr Orvane", 1, howToReturn, "ok", 1, 0);
    SetTextMode();
    RunCommandLine("");
    // The shell may have left any directory current and any screen mode.
    return Resume::screenSetUp;
}

void ShowNotAvailable() {
    state.menuCommand = 0;
    NotAvailable();
}
