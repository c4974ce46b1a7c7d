#pragma once

// A change of several menu files made as one. Before its first step the
// files it will touch are recorded with their old bytes in the home's
// .orvane-change (written whole, so it is there entirely or not at all);
// the record goes once the last step is done. A change that fails is undone
// at once from memory; one cut short by a crash is undone from the record at
// the next start. Either way every file holds its old bytes or, once the
// record is gone, its new ones.

#include <string>
#include <vector>

#include "menu/file_snapshot.h"

struct PendingChange {
    std::vector<FileSnapshot> files;
    std::vector<std::string> madeDirs;  // DOS paths of the folders the change makes
};

// The record's DOS path.
std::string PendingChangePath();
// The current level's own file: init.cfg at the main menu, else dirinfo.cfg.
std::string LevelFile();

// Writes the record. False, with the cause in state.fileError, when nothing
// may be changed; a record left by an earlier change is then undone, and the
// change refused, since its files were read before that.
bool BeginChange(const PendingChange& change);
// Removes the record: from here on the change stands.
bool FinishChange();
// Puts every file back as recorded and removes the folders the change made,
// then removes the record. When that cannot be done the record stays for the
// next start, and state.fileError says so after the cause it held.
bool UndoChange(const PendingChange& change);
// The record of a change cut short, undone; true when there was none or it
// was undone. A damaged record is removed (only the system writes it whole).
bool ReplayPendingChange();

// The record's bytes, and back (false for a damaged record).
std::string EncodeChange(const PendingChange& change);
bool DecodeChange(const std::string& bytes, PendingChange& change);
