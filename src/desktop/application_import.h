#pragma once

#include <string>
#include <vector>

#include "core/resume.h"
#include "desktop/desktop_entries.h"

// Where desktop entries are looked for, first the one that wins: the
// applications folder of $XDG_DATA_HOME (~/.local/share by default), then
// that of each folder of $XDG_DATA_DIRS (/usr/local/share:/usr/share).
std::vector<std::string> ApplicationFolders();

// The applications of those folders, an entry's file name read once (from
// the first folder holding it), sorted by name.
std::vector<DesktopApplication> InstalledApplications();

struct ImportOutcome {
    int imported = 0;
    int leftOut = 0;    // past the 44 entries of a level
    std::string error;  // French, empty when the menu was written
};

// Into the main menu's group "APPLICATIONS" (made when it is missing), one
// sub-group for each category; an import again rewrites the programs of
// those sub-groups and touches nothing else of the menu.
ImportOutcome ImportApplications(const std::vector<DesktopApplication>& applications);

// What the information box says of it, in French: none, one or several
// entries imported, and those left out.
std::string ImportSummary(const ImportOutcome& outcome);

// "Options": asks whether to import, imports on OUI, says how many entries
// it imported.
Resume OfferApplicationImport();
