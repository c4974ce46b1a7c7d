#pragma once

// The menu files as last read, each kept with its stamp: a file is read
// from the disk again only once its stamp has moved, so that a file another
// program edited is seen at the next read as before, while one left alone
// costs a stat rather than a read.

#include <cstddef>
#include <string>

#include "display/platform.h"

// As ReadFileUpTo.
FileRead ReadMenuFile(const std::string& path, size_t largest, std::string& bytes);
