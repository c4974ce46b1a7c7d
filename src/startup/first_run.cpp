#include "startup/first_run.h"

#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// DOS names match without regard to case, so ORVANE or Orvane is the home too.
bool DriveHasHome(const fs::path& drive) {
    std::error_code failure;
    // The usual spelling first: the drive is often a home directory of many
    // thousand entries, not worth reading through for it.
    if (fs::exists(fs::symlink_status(drive / "orvane", failure))) return true;
    for (const fs::directory_entry& entry : fs::directory_iterator(drive, failure)) {
        std::string name = entry.path().filename().string();
        if (name.size() != 6) continue;
        bool same = true;
        for (size_t i = 0; i < 6; ++i)
            same = same && std::tolower(static_cast<unsigned char>(name[i])) == "orvane"[i];
        if (same) return true;
    }
    return false;
}

// The copy's files must be writable by the user: the menu files are rewritten
// in place even when the installed sample is read-only.
void MakeOwnerWritable(const fs::path& root, std::error_code& failure) {
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, failure);
    for (auto it = fs::recursive_directory_iterator(root, failure); !failure && it != fs::end(it);
         it.increment(failure)) {
        fs::perms wanted = it->is_directory() ? fs::perms::owner_all
                                              : fs::perms::owner_read | fs::perms::owner_write;
        fs::permissions(it->path(), wanted, fs::perm_options::add, failure);
    }
}

// Copies under way live in one folder of the drive, a sub-folder a process,
// so that those a crash cut short are found without reading the whole drive
// (often a home directory of many thousand entries).
const std::string partialFolder = ".orvane-first-run";

fs::path PartialCopy(const fs::path& drive) {
    return drive / partialFolder / std::to_string(getpid());
}

// A process that has ended but that its parent has not yet waited for (a
// zombie, state Z, or X while it goes) still answers kill(pid, 0); it copies
// nothing any more.
bool StillRuns(pid_t pid) {
    if (kill(pid, 0) != 0 && errno != EPERM) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    size_t name = line.rfind(')');
    if (name == std::string::npos || name + 2 >= line.size()) return true;
    char status = line[name + 2];
    return status != 'Z' && status != 'X';
}

// A copy cut short by a crash is removed, so that the copy starts afresh;
// one whose process still runs is left to it.
void RemoveUnfinishedCopies(const fs::path& drive) {
    std::error_code failure;
    fs::path folder = drive / partialFolder;
    if (!fs::is_directory(fs::symlink_status(folder, failure))) return;
    std::vector<fs::path> unfinished;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failure)) {
        std::string pid = entry.path().filename().string();
        if (pid.empty() || pid.size() > 9 ||
            pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (StillRuns(std::stoi(pid))) continue;
        unfinished.push_back(entry.path());
    }
    for (const fs::path& path : unfinished) fs::remove_all(path, failure);
    fs::remove(folder, failure);  // only once empty
}

}  // namespace

std::string RunningExecutable() {
    std::error_code failure;
    fs::path executable = fs::canonical("/proc/self/exe", failure);
    return failure ? std::string() : executable.string();
}

std::vector<std::string> SampleHomeCandidates(const std::string& executable) {
    if (executable.empty()) return {};
    fs::path dir = fs::path(executable).parent_path();
    return {(dir.parent_path() / "share" / "orvane" / "home").lexically_normal().string(),
            (dir / "share" / "orvane" / "home").lexically_normal().string()};
}

bool CreateHomeOnFirstRun(const std::string& driveC, const std::vector<std::string>& candidates,
                          std::string& created, std::string& error) {
    created.clear();
    fs::path drive(driveC);
    RemoveUnfinishedCopies(drive);
    if (DriveHasHome(drive)) return true;
    std::error_code failure;
    for (const std::string& candidate : candidates) {
        if (!fs::is_directory(candidate, failure)) continue;
        // Copied under a temporary name and renamed, so that a copy cut short
        // never passes for a home on the next start.
        fs::path partial = PartialCopy(drive);
        fs::remove_all(partial, failure);
        fs::create_directories(partial.parent_path(), failure);
        if (!failure) fs::copy(candidate, partial, fs::copy_options::recursive, failure);
        if (!failure) MakeOwnerWritable(partial, failure);
        if (!failure) fs::rename(partial, drive / "orvane", failure);
        std::error_code ignored;
        fs::remove(partial.parent_path(), ignored);  // only once empty
        if (failure) {
            fs::remove_all(partial, ignored);
            fs::remove(partial.parent_path(), ignored);
            error = "cannot create " + (drive / "orvane").string() + " from " + candidate + ": " +
                    failure.message();
            return false;
        }
        created = "first run: created the home directory C:\\orvane as " +
                  (drive / "orvane").string() + " (a copy of " + candidate +
                  "); --drive C=DIR puts it on another drive";
        return true;
    }
    // The start-up then stops with the loading report naming the missing file.
    error = "no sample home to create " + (drive / "orvane").string() + " from (looked for:";
    for (const std::string& candidate : candidates) error += " " + candidate;
    if (candidates.empty()) error += " nothing, the program's own path is unknown";
    error += ")";
    return false;
}
