#pragma once

// Steps the new-item and edit dialogs share: the name questions with their
// checks, the location question with the browser, the proposed start
// directory, the messages and the main-screen redraw.

#include <string>

#include "core/shared_state.h"

// The widest name an item button shows, in the large font.
constexpr int widestItemName = 227;

inline const std::string programNameLabel = "Description du programme:";
inline const std::string locationLabel = "Location du programme:";
inline const std::string startDirLabel = "R\x82pertoire de lancement:";

// The new-item dialogs write in the large font, the edit dialogs in the
// 8 x 16 set.
using TextDrawer = void (*)(int x, int y, const std::string& text, int colour);

// A text box of the dialogs, 280 by 20 at x 180 with this bottom edge.
void DrawEntryBox(int bottom);
void DrawLabel(TextDrawer drawText, int y, const std::string& label, int colour);
// The boxes and labels of a program dialog (the name's label active) and of
// a group dialog.
void DrawProgramFields(TextDrawer drawText);
void DrawGroupFields(TextDrawer drawText, const std::string& nameLabel,
                     const std::string& commentLabel);

// A failed read or write: the cause in state.fileError, after `what`.
int ShowFileError(const std::string& what);

// Where the dialogs that end at the item list go on: the main screen drawn
// afresh (when the desktop has installed its redraw).
Resume RedrawMainScreen();

// A group's dir as the system makes it for this level: trusted, and one
// component below groupPath.
bool IsGroupDirOfLevel(const std::string& dir);
// What the user is told when a group's dir is not of that shape.
std::string RefusedDirText(const GroupEntry& group);

// A name wider than an item button is cut on "Oui"; false on "Non".
bool FitNameOrAskAgain(std::string& name);

// True when another group (not at ownIndex) has exactly this name.
bool GroupNameTaken(const std::string& name, int ownIndex);
// True when a program has this name ignoring case, unless it is the entry's
// own name (ownName, ignoring case): renaming to itself in another case is
// allowed. ownIndex 0 for a new entry.
bool ProgramNameTaken(const std::string& name, int ownIndex, const std::string& ownName);

// Asks until a name is accepted; "" when the user left it empty (or blank).
// The field is at (185, fieldY) and starts with `startText`; when `editing`,
// a name declined at the truncation question is offered again.
std::string AskGroupName(int fieldY, int ownIndex, std::string startText, bool editing);
std::string AskProgramName(int fieldY, int ownIndex, std::string startText, bool editing);

// A comment or a start directory: the text typed, possibly empty.
std::string AskLongText(int fieldY, int upperCase, const std::string& startText);

// Asks the location until one is given; F1 opens the file browser and offers
// the path it returns. browsedPath is the field's starting text, `fallback`
// when it is empty; it holds the path picked last on return.
std::string AskLocation(std::string& browsedPath, const std::string& fallback, TextDrawer drawHint);

// Once the name is accepted: the location (the previous one offered when
// nothing was browsed), then the start directory proposed from it.
void AskLocationAndStartDir(TextDrawer drawText, const std::string& previousLocation,
                            std::string& location, std::string& startDir);

// Everything before the last backslash of the path picked, "C:" completed
// to "C:\"; empty without a backslash.
std::string ProposedStartDir(const std::string& browsedPath);
