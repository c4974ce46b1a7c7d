#include "display/host_choice.h"

#include <cstdio>
#include <iostream>
#include <iterator>

#include "display/headless_host.h"
#include "display/local_clock.h"
#include "display/script.h"

namespace {

bool ReadScript(const std::string& path, std::string& text, std::string& error) {
    if (path.empty()) return true;
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    bool readable = file != nullptr;
    char chunk[4096];
    size_t count = 0;
    while (readable && (count = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, count);
    if (file) {
        readable = !std::ferror(file);
        std::fclose(file);
    }
    if (!readable) error = "--script " + path + ": cannot read the file";
    return readable;
}

}  // namespace

std::unique_ptr<Host> MakeHost(const HostOptions& options, std::string& error) {
    if (!options.headless) return OpenSdlHost(options.window, error);
    std::string text;
    if (!ReadScript(options.scriptPath, text, error)) return nullptr;
    std::vector<ScriptStep> steps;
    if (!ParseScript(text, steps, error)) {
        error = options.scriptPath + ": " + error;
        return nullptr;
    }
    return std::make_unique<HeadlessHost>(std::move(steps), RealLocalTime());
}
