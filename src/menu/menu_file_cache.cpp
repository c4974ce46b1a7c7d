#include "menu/menu_file_cache.h"

#include <vector>

#include "display/dos_paths.h"
#include "display/file_stamp.h"

namespace {

struct KeptFile {
    std::string dosPath;  // as resolved
    FileStamp stamp;
    std::string bytes;
};

// The main menu, a few groups and their Libre.mnu, and Recent.cfg.
constexpr size_t keptFiles = 8;
std::vector<KeptFile> kept;

KeptFile* Find(const std::string& dosPath) {
    for (KeptFile& file : kept) {
        if (file.dosPath == dosPath) return &file;
    }
    return nullptr;
}

void Keep(const std::string& dosPath, const FileStamp& stamp, const std::string& bytes) {
    KeptFile* file = Find(dosPath);
    if (file == nullptr) {
        if (kept.size() >= keptFiles) kept.erase(kept.begin());
        kept.push_back({dosPath, stamp, bytes});
        return;
    }
    file->stamp = stamp;
    file->bytes = bytes;
}

}  // namespace

FileRead ReadMenuFile(const std::string& path, size_t largest, std::string& bytes) {
    // Stamped before the read: a change in between moves the stamp, and the
    // file is read again next time.
    // The read starts from the path the stamp found.
    FileStamp stamp;
    ResolvedPath resolved;
    bool found = StampRegularFile(path, stamp, resolved);
    bool stamped = found && stamp.settled;
    if (stamped) {
        const KeptFile* file = Find(resolved.dos);
        if (file != nullptr && file->stamp == stamp && file->bytes.size() <= largest) {
            bytes = file->bytes;
            return FileRead::ok;
        }
    }
    FileRead outcome =
        found ? ReadFileFrom(path, resolved, largest, bytes) : ReadFileUpTo(path, largest, bytes);
    if (outcome == FileRead::ok && stamped) Keep(resolved.dos, stamp, bytes);
    return outcome;
}
