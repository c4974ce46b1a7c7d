// Arbitrary bytes as Font.dat and as Mainfont.pkf: the loaders must refuse
// or accept them without crashing, and whatever they accept must draw and
// measure inside the font arrays.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/shared_state.h"
#include "display/machine.h"
#include "display/platform.h"
#include "display/text.h"
#include "fuzz_drive.h"

namespace {

QuietHost host;

const std::string& Drive() {
    static const std::string drive = MakeFuzzDrive("fonts");
    return drive;
}

void WriteDriveFile(const std::string& name, const uint8_t* data, size_t size) {
    WriteFuzzFile(Drive() + "/" + name, data, size);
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
    std::string loadCause;
    if (LoadSmallFont("Font.dat", loadCause)) DrawSmallText(-3, 470, text, 15);
    if (LoadLargeFont("Mainfont.pkf", loadCause)) {
        DrawLargeText(600, -2, text, 15);
        FitLargeText(text, MeasureLargeText(text) / 2);
    }
    return 0;
}
