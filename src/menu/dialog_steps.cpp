/*
 * Runs the questions of the program and group dialogs on screen and hands the answers back as
 * return values or through reference parameters. Each field leaves its text in state.fieldText,
 * and TakeFieldText empties that before the next question. The name loops pass the text through a
 * duplicate check, a width check and a second duplicate check; the location loop switches between
 * typing and the file browser until it has a path. Labels are redrawn in another colour as the
 * questions advance, so a dialog draws its boxes and labels before it asks.
 */
#include "menu/dialog_steps.h"

#include <algorithm>

#include "browser/file_browser.h"
#include "core/limits.h"
#include "display/platform.h"
#include "display/text.h"
#include "menu/group_directories.h"
#include "widgets/frame.h"
#include "widgets/message_box.h"
#include "widgets/text_field.h"

namespace {

constexpr int fieldLeft = 185;
constexpr int fieldColumns = 33;
constexpr int longestName = 100;
constexpr int longestText = 119;
// Each field sits 17 above the bottom edge of its box: 264 - 17 = 247 here, as 297 goes with the
// box at 314.
constexpr int locationFieldY = 247;

// The text field's result, taken and cleared: the next question starts
// from nothing.
std::string TakeFieldText() {
    std::string text = state.fieldText;
    state.fieldText.clear();
    return text;
}

std::string BrowseForProgram() { return BrowseFile("Parcourir", "execute"); }

}  // namespace

// Reads state.fileError at the moment of the call, so no other file operation may run between the
// failure and this message unless the cause is put back first, as ReloadKeepingCause does.
int ShowFileError(const std::string& what) { return ShowError(what + ": " + state.fileError); }

Resume RedrawMainScreen() {
    state.screenDrawn = 0;
    if (state.drawMainScreen != nullptr) state.drawMainScreen();
    return Resume::itemList;
}

// The length test turns away the level itself and keeps the count's starting point inside dir. At
// the top level groupPath is empty, so "12\" passes with its one backslash and "12\23\" fails with
// two.
bool IsGroupDirOfLevel(const std::string& dir) {
    const std::string& level = state.groupPath;
    if (!IsTrustedGroupDir(dir) || dir.size() <= level.size()) return false;
    if (dir.compare(0, level.size(), level) != 0) return false;
    return std::count(dir.begin() + level.size(), dir.end(), '\\') == 1;
}

std::string RefusedDirText(const GroupEntry& group) {
    return "Le groupe \"" + group.name + "\" a un r\x82pertoire refus\x82: " + group.dir;
}

bool FitNameOrAskAgain(std::string& name) {
    if (MeasureLargeText(name) <= widestItemName) return true;
    std::string question = "Le nom est trop long, voulez-vous le tronquer?";
    // Only "Non" declines; any other result goes on to cut the name.
    if (MessageBox("Orvane", 1, question, "ouinon", 2, 0) == answerNon) return false;
    name = name.substr(0, FitLargeText(name, widestItemName));
    return true;
}

// Groups are numbered from 1, so an ownIndex of 0 excludes none of them. Unlike program names,
// these are compared with their case.
bool GroupNameTaken(const std::string& name, int ownIndex) {
    for (int k = 1; k <= state.groupCount; ++k) {
        if (k != ownIndex && state.groups[k].name == name) return true;
    }
    return false;
}

bool ProgramNameTaken(const std::string& name, int ownIndex, const std::string& ownName) {
    std::string wanted = UpperCase(name);
    if (ownIndex > 0 && wanted == UpperCase(ownName)) return false;
    for (int k = 1; k <= state.programCount; ++k) {
        // The entry's own slot is judged by ownName, not by the name still stored there: after a
        // declined cut the two differ, and the stored one must not block the user's choice.
        const std::string& held = k == ownIndex ? ownName : state.programs[k].name;
        if (UpperCase(held) == wanted) return true;
    }
    return false;
}

// A name is checked as typed and again once cut, so that shortening it
// cannot make it equal to another entry's name.
std::string AskGroupName(int fieldY, int ownIndex, std::string startText, bool editing) {
    const std::string taken = "Groupe d\x82j\x85 existant!";
    for (;;) {
        MouseHide();
        TextField(fieldLeft, fieldY, fieldColumns, longestName, 0, 1, startText, 0);
        std::string name = TakeFieldText();
        if (Trim(name).empty()) return "";
        if (GroupNameTaken(name, ownIndex)) {
            ShowError(taken);
            continue;
        }
        // A declined cut leaves name whole, so an edit can offer it again for shortening by hand;
        // a new entry starts again from the original startText.
        if (!FitNameOrAskAgain(name)) {
            if (editing) startText = name;
            continue;
        }
        if (!GroupNameTaken(name, ownIndex)) return name;
        ShowError(taken);
    }
}

std::string AskProgramName(int fieldY, int ownIndex, std::string startText, bool editing) {
    const std::string taken = "Programme d\x82j\x85 existant!";
    // With ownIndex 0, for a new entry, this copy has no effect on the duplicate check.
    std::string ownName = startText;
    for (;;) {
        MouseHide();
        TextField(fieldLeft, fieldY, fieldColumns, longestName, 0, 0, startText, 0);
        std::string typed = TakeFieldText();
        if (Trim(typed).empty()) return "";
        if (ProgramNameTaken(typed, ownIndex, ownName)) {
            ShowError(taken);
            continue;
        }
        std::string name = ProperCase(typed);
        if (!FitNameOrAskAgain(name)) {
            // The entry already carries the declined name: it is its own now.
            if (editing) startText = ownName = name;
            continue;
        }
        if (!ProgramNameTaken(name, ownIndex, ownName)) return name;
        ShowError(taken);
    }
}

std::string AskLocation(std::string& browsedPath, const std::string& fallback,
                        TextDrawer drawHint) {
    for (;;) {
        MouseHide();
        drawHint(180, 320, "F1 = Parcourir", 4);
        // The fallback is stored in browsedPath itself, so the caller can derive a start directory
        // from it even when the browser was never opened.
        if (browsedPath.empty()) browsedPath = fallback;
        TextField(fieldLeft, locationFieldY, fieldColumns, longestText, 0, 0, browsedPath, -1);
        MouseHide();
        drawHint(180, 320, "F1 = Parcourir", 7);
        MouseShow();
        std::string location = TakeFieldText();
        if (location == browseMarker) {
            browsedPath = BrowseForProgram();
            // A picked path that does not fit the field is dropped whole, not cut, and the next
            // round offers the fallback instead.
            if (!PickedPathFits(browsedPath, longestText)) browsedPath.clear();
            continue;
        }
        // A location of blanks would launch nothing.
        if (!Trim(location).empty()) return location;
        ShowError("Veuillez entrer la location du programme!");
    }
}

std::string ProposedStartDir(const std::string& browsedPath) {
    size_t lastBackslash = browsedPath.rfind('\\');
    if (lastBackslash == std::string::npos) return "";
    // "C:\JEUX\A.EXE" gives "C:\JEUX", without its closing backslash; "C:\A.EXE" gives "C:", which
    // is completed below.
    std::string proposal = browsedPath.substr(0, lastBackslash);
    // "C:" alone would name the drive's current directory, not its root; a
    // location typed by hand may hold it in small letters.
    if (proposal == "C:" || proposal == "c:") proposal += '\\';
    return proposal;
}

void DrawEntryBox(int bottom) { DrawFrame(180, bottom, 280, 20, -10, 15, "", 0, 0); }

// Drawing a label again in another colour moves the mark from question to question: 4 for the one
// being asked, 0 for the others.
void DrawLabel(TextDrawer drawText, int y, const std::string& label, int colour) {
    MouseHide();
    drawText(180, y, label, colour);
    MouseShow();
}

void DrawProgramFields(TextDrawer drawText) {
    // This hide covers the three boxes; each label then hides and shows the pointer for itself.
    MouseHide();
    DrawEntryBox(214);
    DrawEntryBox(264);
    DrawEntryBox(314);
    DrawLabel(drawText, 174, programNameLabel, 4);
    DrawLabel(drawText, 224, locationLabel, 0);
    DrawLabel(drawText, 274, startDirLabel, 0);
}

void DrawGroupFields(TextDrawer drawText, const std::string& nameLabel,
                     const std::string& commentLabel) {
    MouseHide();
    DrawEntryBox(248);
    DrawEntryBox(298);
    DrawLabel(drawText, 207, nameLabel, 4);
    DrawLabel(drawText, 257, commentLabel, 0);
}

void AskLocationAndStartDir(TextDrawer drawText, const std::string& previousLocation,
                            std::string& location, std::string& startDir) {
    DrawLabel(drawText, 174, programNameLabel, 0);
    DrawLabel(drawText, 224, locationLabel, 4);
    std::string browsedPath;
    location = AskLocation(browsedPath, previousLocation, drawText);
    DrawLabel(drawText, 224, locationLabel, 0);
    DrawLabel(drawText, 274, startDirLabel, 4);
    // Proposed from the path the field started with, not from what was
    // typed; the start directory held before is not offered.
    startDir = AskLongText(297, 0, ProposedStartDir(browsedPath));
}

std::string AskLongText(int fieldY, int upperCase, const std::string& startText) {
    MouseHide();
    TextField(fieldLeft, fieldY, fieldColumns, longestText, 0, upperCase, startText, 0);
    return TakeFieldText();
}
