// Arbitrary bytes as a picture file: LoadPicture must refuse or store it
// within its slot, and DrawPicture / DrawPictureFile must stay on their
// pictures, also at the screen's edges.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/shared_state.h"
#include "display/machine.h"
#include "display/picture.h"
#include "display/platform.h"
#include "fuzz_drive.h"

namespace {

QuietHost host;

const std::string& Drive() {
    static const std::string drive = MakeFuzzDrive("pictures");
    return drive;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetSharedState();
    ResetMachine(&host, Drive());
    SetGraphicsMode();
    WriteFuzzFile(Drive() + "/icon.pkb", data, size);
    std::string loadCause;
    if (LoadPicture("icon.pkb", 15, loadCause)) {
        DrawPicture(620, 470, 15);
        DrawPicture(-5, -5, 15);
    }
    DrawPictureFile(630, -10, "icon.pkb");
    return 0;
}
