#pragma once

// Helpers shared by the tests: scratch directories, fixture homes, the whole
// program run headless, and PNG screenshots read back as palette indices.

#include <cstdint>
#include <string>
#include <vector>

// The cause the display loaders (fonts, pictures) gave last, for the
// messages of the tests that call them.
inline std::string loadCause;

// A fresh, empty directory for one test (under the build folder).
std::string MakeScratchDir(const std::string& name);

// A drive directory whose orvane/ holds a copy of the sample home.
std::string MakeSampleDrive(const std::string& name);

std::string ReadFileBytes(const std::string& hostPath);
void WriteFileBytes(const std::string& hostPath, const std::string& bytes);

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};
// Runs `orvane --headless --script <script> <args>` and waits for it. The
// script starts at 2026-06-15 10:00:00 unless it has a clock line of its own.
// `environment` holds NAME=VALUE settings added for the program.
RunResult RunOrvane(const std::vector<std::string>& args, const std::string& script,
                    const std::vector<std::string>& environment = {});
// The same with another copy of the program.
RunResult RunProgram(const std::string& binary, const std::vector<std::string>& args,
                     const std::string& script, const std::vector<std::string>& environment = {});

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;     // one palette index a pixel
    std::vector<uint8_t> paletteRgb;  // 3 bytes an entry
    int at(int x, int y) const { return indices[y * width + x]; }
};
// Reads an 8-bit or 4-bit palette PNG; fails the test when it cannot.
PngImage ReadPng(const std::string& hostPath);
