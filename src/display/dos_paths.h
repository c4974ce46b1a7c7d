#pragma once

// How a DOS path on drive C: becomes a path of the host directory that
// stands for the drive. Used by the DOS services and the command interpreter.
// The rules on the DOS side are pure; only ResolveDosPath looks at the disk.

#include <string>
#include <vector>

bool IsSeparator(char c);                    // \ or /
std::string UpperLetters(std::string text);  // a to z only

// The part of a DOS path after its drive letter; false for another drive
// than C:, an empty path or one holding a NUL.
bool PathOnDriveC(const std::string& path, std::string& rest);
// The components of the absolute path `rest` names: from the root when it
// starts with a separator, else from `currentDirectory` (C:\A\B). "." and
// empty components are skipped; ".." goes up, never above the root.
std::vector<std::string> AbsoluteComponents(const std::string& rest,
                                            const std::string& currentDirectory);
// True for a relative path that never steps up (no ".." component).
bool StaysBelow(const std::string& rest);
// C:\ and the components in capitals, joined by backslashes.
std::string DosPathOf(const std::vector<std::string>& components);

struct ResolvedPath {
    std::string dos;   // absolute, upper case: C:\ORVANE\INIT.CFG
    std::string host;  // UTF-8 path below the drive's host directory
};

// False for another drive or a path that cannot name a file. Each component
// is matched exactly when it exists, else without regard to case, else used
// as written (a file about to be created).
bool ResolveDosPath(const std::string& path, ResolvedPath& resolved);
// The same path with every component taken as spelt, without a look at the
// disk: the host path ResolveDosPath finds whenever each component exists
// as spelt. A caller tries it first and resolves again when it finds nothing
// there, sparing a look at each component of a path spelt as on the disk.
bool ResolveDosPathAsSpelt(const std::string& path, ResolvedPath& resolved);

enum class FileRead;
// ReadFileUpTo for a path already resolved as `resolved`: read there, and
// resolved again only when nothing is there.
FileRead ReadFileFrom(const std::string& path, ResolvedPath resolved, size_t largest,
                      std::string& bytes);
