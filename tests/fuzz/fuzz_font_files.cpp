// Arbitrary bytes as Font.dat and as Mainfont.pkf: the loaders must refuse
// or accept them without crashing, and whatever they accept must draw and
// measure inside the font arrays.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "display/host.h"
#include "display/machine.h"
#include "display/platform.h"
#include "display/text.h"
#include "startup/shared_state.h"

namespace {

class QuietHost : public Host {
public:
    void Poll(Machine&) noexcept override {}
    double Now() noexcept override { return 0; }
    void Present(const Machine&) noexcept override {}
    void Tone(int) noexcept override {}
    void BeginCommand() noexcept override {}
    void EndCommand() noexcept override {}
    void Shutdown(const Machine&, int) noexcept override {}
};

QuietHost host;

const std::string& Drive() {
    static const std::string drive = [] {
        auto dir = std::filesystem::temp_directory_path() /
                   ("orvane-fuzz-fonts-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return dir.string();
    }();
    return drive;
}

void WriteDriveFile(const std::string& name, const uint8_t* data, size_t size) {
    std::ofstream out(Drive() + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Every character code once, so each glyph slot is reached.
std::string AllCodes() {
    std::string text;
    for (int code = 1; code < 256; ++code) text += static_cast<char>(code);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetSharedState();
    ResetMachine(&host, Drive());
    SetGraphicsMode();
    WriteDriveFile("Font.dat", data, size);
    WriteDriveFile("Mainfont.pkf", data, size);
    static const std::string text = AllCodes();
    if (LoadSmallFont("Font.dat")) DrawSmallText(-3, 470, text, 15);
    if (LoadLargeFont("Mainfont.pkf")) {
        DrawLargeText(600, -2, text, 15);
        FitLargeText(text, MeasureLargeText(text) / 2);
    }
    return 0;
}
