/*
 * Gives tests their own directories, whole-file reads and writes, a way to run a program as a
 * child process, and a decoder for palette PNGs. RunProgram builds on the others: it writes the
 * script to a scratch directory, sends the child's output to files beside it and reads them back
 * once the child has ended. A bad PNG is reported as a test failure, while a failed child is left
 * for the caller to judge by its status.
 */
#include "test_support.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

std::string MakeScratchDir(const std::string& name) {
    const char* root = std::getenv("ORVANE_TEST_TMP");
    fs::path base = root ? fs::path(root) : fs::path(ORVANE_BUILD_DIR) / "test-tmp";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string testName = info ? std::string(info->test_suite_name()) + "." + info->name() : "";
    for (char& c : testName) {
        // Parameterised tests have slashes in their names, which would otherwise nest directories.
        if (c == '/') c = '_';
    }
    fs::path dir = base / (testName + "-" + name + "-" + std::to_string(getpid()));
    // The same name asked for twice in one test gives the same path, so a second RunProgram wipes
    // the files of the first, whose result is already in memory.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::string MakeSampleDrive(const std::string& name) {
    std::string drive = MakeScratchDir(name);
    fs::copy(fs::path(ORVANE_SOURCE_DIR) / "data" / "home", fs::path(drive) / "orvane",
             fs::copy_options::recursive);
    return drive;
}

std::string ReadFileBytes(const std::string& hostPath) {
    // A file that cannot be opened reads as an empty string, like an empty file.
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::string& hostPath, const std::string& bytes) {
    fs::create_directories(fs::path(hostPath).parent_path());
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out << bytes;
}

RunResult RunOrvane(const std::vector<std::string>& args, const std::string& script,
                    const std::vector<std::string>& environment) {
    return RunProgram(ORVANE_BINARY, args, script, environment);
}

RunResult RunProgram(const std::string& binary, const std::vector<std::string>& args,
                     const std::string& script, const std::vector<std::string>& environment) {
    std::string dir = MakeScratchDir("run");
    std::string scriptPath = dir + "/script.txt";
    std::string outPath = dir + "/stdout.txt";
    std::string errPath = dir + "/stderr.txt";
    // A fixed date and time, unless the script sets its own: the clock box
    // must not turn to a new minute in the middle of a comparison.
    bool setsClock = script.rfind("clock ", 0) == 0 || script.find("\nclock ") != std::string::npos;
    WriteFileBytes(scriptPath, setsClock ? script : "clock 2026-06-15 10:00:00\n" + script);

    std::vector<std::string> argv = {binary, "--headless", "--script", scriptPath};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t pid = fork();
    if (pid == 0) {
        FILE* out = std::freopen(outPath.c_str(), "w", stdout);
        FILE* err = std::freopen(errPath.c_str(), "w", stderr);
        FILE* in = std::freopen("/dev/null", "r", stdin);
        (void)out, (void)err, (void)in;
        // putenv keeps the pointer it is given and takes no const, hence the copy, which lasts
        // until execv replaces the process.
        for (const std::string& setting : environment) putenv(strdup(setting.c_str()));
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        // Reached only when execv fails; _exit skips the exit handlers and buffered output that
        // the fork copied from the test process.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult result;
    // A child ended by a signal gets the shell's form: SIGKILL, 9, gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadFileBytes(outPath);
    result.err = ReadFileBytes(errPath);
    return result;
}

PngImage ReadPng(const std::string& hostPath) {
    PngImage image;
    // closed on every return, the damaged-file jump included
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(hostPath.c_str(), "rb"), std::fclose);
    if (!file) {
        ADD_FAILURE() << "no PNG at " << hostPath;
        return image;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, where setjmp then returns non-zero.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        ADD_FAILURE() << "damaged PNG at " << hostPath;
        return PngImage{};
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    image.width = png_get_image_width(png, info);
    image.height = png_get_image_height(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        ADD_FAILURE() << "not a palette PNG: " << hostPath;
    }
    png_colorp palette = nullptr;
    int paletteSize = 0;
    png_get_PLTE(png, info, &palette, &paletteSize);
    for (int i = 0; i < paletteSize; ++i) {
        image.paletteRgb.push_back(palette[i].red);
        image.paletteRgb.push_back(palette[i].green);
        image.paletteRgb.push_back(palette[i].blue);
    }
    png_set_packing(png);  // 1, 2 or 4 bits a pixel become one byte each
    // Must follow png_set_packing, so that libpng writes rows of one byte a pixel, as the buffer
    // below assumes.
    png_read_update_info(png, info);
    image.indices.resize(size_t(image.width) * image.height);
    std::vector<png_bytep> rows(image.height);
    // The rows point into one buffer, so a 4-wide image has pixel (1, 2) at index 9.
    for (int y = 0; y < image.height; ++y) rows[y] = &image.indices[size_t(y) * image.width];
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}
