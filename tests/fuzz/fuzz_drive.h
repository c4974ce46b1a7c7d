#pragma once

// What every fuzz target shares: a host that does nothing, a scratch drive
// of its own per process, and the input written there as a file.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "display/quiet_host.h"

// A fresh directory named after the target and the process, with `inside`
// made below it.
inline std::string MakeFuzzDrive(const std::string& target, const std::string& inside = "") {
    auto dir = std::filesystem::temp_directory_path() /
               ("orvane-fuzz-" + target + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(inside.empty() ? dir : dir / inside);
    return dir.string();
}

inline void WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
