#include "desktop/launch.h"

#include <string>
#include <vector>

#include "desktop/command_outcome.h"
#include "desktop/recent_list.h"
#include "display/child_session.h"
#include "display/dos_emulator.h"
#include "display/machine.h"
#include "display/platform.h"
#include "display/text.h"
#include "menu/menu_files.h"
#include "widgets/message_box.h"

namespace {

void ShowRecentsNotSaved() {
    std::string message =
        "Liste des programmes r\x82"
        "cents non enregistr\x82"
        "e: " +
        state.fileError;
    MessageBox("Erreur", 4, message, "ok", 3, 0);
}

void WriteColouredLine(int colour, const std::string& text) {
    SetTextColour(colour);
    WriteTextLine(text);
}

// The program's last output stays readable: the mode is set again only when
// the program left the text screen.
void BackToTextScreen() {
    if (Pc().vga.graphicsMode) SetTextMode();
}

// Below the two prompts, how the program ended: green for a normal end,
// light red for an error code or a signal.
void ShowReturnLines(const std::string& outcome, bool normalEnd) {
    MouseHide();
    WriteTextLine("");
    WriteColouredLine(14, "Pressez une touche ou cliquez pour retourner sur Vyr Orvane.");
    WriteTextLine("");
    WriteColouredLine(9, "Pressez r pour relancer le programme.");
    WriteColouredLine(7, "");
    if (outcome.empty()) return;
    WriteColouredLine(normalEnd ? 10 : 12, outcome);
    SetTextColour(7);
}

// A key, or either mouse button; the key read ("" after a click).
std::string WaitForKeyOrClick() {
    MouseSetPosition(320, 96);
    MouseShow();
    for (;;) {
        MouseShow();
        MouseStatus(state.leftButton, state.rightButton, state.mouseX, state.mouseY);
        std::string key = ReadKey();
        if (!key.empty()) return key;
        if (state.leftButton != 0 || state.rightButton != 0) break;
    }
    // The press that ended the wait is used up here: held on into the main
    // screen, it would act on whatever lies under the pointer there.
    while (state.leftButton != 0 || state.rightButton != 0) {
        MouseShow();
        MouseStatus(state.leftButton, state.rightButton, state.mouseX, state.mouseY);
    }
    return "";
}

// A DOS program goes to the emulator; anything else to the command
// interpreter. What keeps a DOS program from running is said in red, and
// then nothing was started.
CommandOutcome RunLocation(const std::string& location) {
    DosProgramLine dosProgram = ClassifyLocation(location);
    if (dosProgram.isDosProgram) {
        std::string refusal =
            RunDosProgram(dosProgram, state.dosEmulator, state.homeDir + "\\dosbox.conf");
        if (!refusal.empty()) {
            WriteColouredLine(12, refusal);
            return CommandOutcome{};
        }
    } else {
        RunCommandLine(location);
    }
    CommandOutcome outcome = LastCommandOutcome();
    BackToTextScreen();
    return outcome;
}

}  // namespace

Resume LaunchProgramEntry(int k) {
    if (k < 1 || k > state.programCount || k >= static_cast<int>(state.programs.size())) {
        return Resume::goOn;
    }
    return LaunchRecordedEntry(state.programs[k]);
}

Resume LaunchRecordedEntry(const ProgramEntry& entry) {
    state.launchCommand = entry.location;
    // A list that could not be written goes back to what Recent.cfg holds,
    // so that the recent menu never offers what the disk lacks.
    std::vector<ProgramEntry> heldRecents = state.recents;
    int heldCount = state.recentCount;
    auto forgetRecent = [&] {
        state.recents = std::move(heldRecents);
        state.recentCount = heldCount;
        ShowRecentsNotSaved();
    };
    bool saved = false;
    if (RecordRecent(state.recents, state.recentCount, entry)) {
        // Unless one waits already, the session is forked while Recent.cfg
        // goes to disk.
        PrepareSession();
        saved = SaveRecents();
        if (!saved) forgetRecent();
    }
    state.launchDir = entry.startDir;
    Resume resume = LaunchProgram();
    // Recent.cfg's directory went to disk as the program started: a failure
    // there is told on the way back.
    if (saved && !RecentsHeld()) {
        SetGraphicsMode();
        forgetRecent();
    }
    return resume;
}

Resume LaunchProgram() {
    // A start directory that cannot be entered runs nothing: the command is
    // not started somewhere it was not meant to run.
    bool enteredStartDir = state.launchDir.empty() || ChangeDirectory(state.launchDir);
    for (;;) {
        FlushKeyboard();
        SetTextMode();
        CommandOutcome outcome;
        if (enteredStartDir) {
            outcome = RunLocation(state.launchCommand);
        } else {
            WriteColouredLine(12, "R\x82pertoire de lancement introuvable: " + state.launchDir);
        }
        FlushReplacedDirectories();  // in case nothing was started
        bool normalEnd = outcome.end == CommandOutcome::End::exited && outcome.code == 0;
        ShowReturnLines(OutcomeText(outcome), normalEnd);
        std::string key = WaitForKeyOrClick();
        if (UpperCase(key) != "R") return Resume::screenSetUp;
        MouseHide();
    }
}
