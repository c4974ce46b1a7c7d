// Arbitrary bytes as a picture file: LoadPicture must refuse or store it
// within its slot, and DrawPicture / DrawPictureFile must stay on their
// pictures, also at the screen's edges.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "display/host.h"
#include "display/machine.h"
#include "display/picture.h"
#include "display/platform.h"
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
                   ("orvane-fuzz-pictures-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return dir.string();
    }();
    return drive;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetSharedState();
    ResetMachine(&host, Drive());
    SetGraphicsMode();
    {
        std::ofstream out(Drive() + "/icon.pkb", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (LoadPicture("icon.pkb", 15)) {
        DrawPicture(620, 470, 15);
        DrawPicture(-5, -5, 15);
    }
    DrawPictureFile(630, -10, "icon.pkb");
    return 0;
}
