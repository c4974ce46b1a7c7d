#pragma once

// The applications a Linux desktop lists: desktop entries (the files
// *.desktop of the XDG applications folders) read into what a program entry
// of the menu needs. Pure: the caller reads the files.

#include <optional>
#include <string>
#include <vector>

struct DesktopApplication {
    std::string name;     // Name[fr], else Name; UTF-8
    std::string command;  // the Exec line as a /bin/sh command running exactly its arguments
    bool terminal = false;
    std::string category;  // the French group it goes to
};

// The [Desktop Entry] group of an entry of Type Application, shown (neither
// NoDisplay nor Hidden) and with an Exec line that parses; nothing for any
// other.
std::optional<DesktopApplication> ReadDesktopEntry(const std::string& text);

// Exec split into its arguments as the desktop entry format quotes them,
// with the field codes (%f %F %u %U %i %c %k and the old ones) removed and
// %% made %; nothing when the quoting is broken or a code is unknown.
std::optional<std::vector<std::string>> ExecArguments(const std::string& exec);

// The arguments as a /bin/sh command line: each argument that holds more
// than letters, digits and -_./:=+,@% is single-quoted, so the shell runs
// exactly these arguments and reads nothing else into them.
std::string ShellCommand(const std::vector<std::string>& arguments);

// The group for the first main category of a Categories value, in French
// capitals ("AUTRES" when none is known).
std::string CategoryGroupName(const std::string& categories);
// Whether the name is one CategoryGroupName gives.
bool IsCategoryGroupName(const std::string& name);
