// Arbitrary bytes as each of the four menu files: the loaders must accept or
// refuse them without crashing; what they accept must fit the lists' limits,
// and a group file or recent list that loaded must write back and load again
// to the same bytes.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "core/shared_state.h"
#include "display/machine.h"
#include "display/platform.h"
#include "fuzz_drive.h"
#include "menu/menu_files.h"

namespace {

QuietHost host;

const std::string& Drive() {
    static const std::string drive = MakeFuzzDrive("menu", "orvane/11");
    return drive;
}

std::string HomeFile(const std::string& name) { return Drive() + "/orvane/" + name; }

void WriteHomeFile(const std::string& name, const uint8_t* data, size_t size) {
    WriteFuzzFile(HomeFile(name), data, size);
}

std::string ReadHomeFile(const std::string& name) {
    std::ifstream in(HomeFile(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

void RequireListsFit() {
    Require(state.groups.size() == size_t(state.groupCount) + 1);
    Require(state.programs.size() == size_t(state.programCount) + 1);
    Require(state.favourites.size() == size_t(state.favouriteCount) + 1);
    Require(state.recents.size() == size_t(state.recentCount) + 1);
    Require(state.freeDirs.size() == size_t(state.freeCount) + 1);
    Require(state.groupCount + state.programCount <= 44);
    Require(state.favouriteCount <= 30 && state.recentCount <= 30);
}

// Loaded once, written, loaded again and written again: the second write
// must match the first.
void RequireStableRewrite(bool (*load)(), bool (*save)(), const std::string& file) {
    if (!load()) {
        Require(!state.fileError.empty());
        return;
    }
    RequireListsFit();
    Require(save());
    std::string first = ReadHomeFile(file);
    Require(load());
    Require(save());
    Require(ReadHomeFile(file) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetSharedState();
    ResetMachine(&host, Drive());
    ChangeDirectory("C:\\orvane");
    for (const char* name : {"init.cfg", "11/dirinfo.cfg", "Libre.mnu", "Recent.cfg"}) {
        WriteHomeFile(name, data, size);
    }

    state.groupPath = "11\\";
    state.groupDepth = 1;
    RequireStableRewrite(LoadLevel, SaveLevel, "11/dirinfo.cfg");
    ReadFreeDirs();
    RequireListsFit();

    state.groupPath.clear();
    state.groupDepth = 0;
    RequireStableRewrite(LoadRecents, SaveRecents, "Recent.cfg");
    ReadFreeDirs();
    RequireListsFit();
    // Last, since its first line may move the home anywhere on the drive.
    LoadLevel();
    RequireListsFit();
    return 0;
}
