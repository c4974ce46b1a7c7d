/*
 * Makes a change of several files undoable by means of one record file. BeginChange writes the
 * record, the caller then alters the files, and FinishChange deletes the record or UndoChange puts
 * the old state back. UndoChange works from the caller's PendingChange and ReplayPendingChange
 * from one decoded off the disk, but both go through PutBack. The record's presence marks a change
 * as open, so PutBack deletes it last, and only when everything before has succeeded.
 */
#include "menu/pending_change.h"

#include "core/shared_state.h"
#include "display/platform.h"
#include "menu/menu_files.h"

namespace {

// DecodeChange wants the header at the start and the trailer as the very last bytes, so a record
// cut short is refused.
const std::string header = "ORVANE-CHANGE 1\n";
const std::string trailer = "END\n";
// Four menu files of 512 KB at most, and their paths.
constexpr size_t largestRecord = 4 << 20;

// Reads "<number> " or "<number>\n" at `at`.
bool ReadSize(const std::string& bytes, size_t& at, char after, size_t& value) {
    // On "12 " with a space as `after`, value becomes 12 and `at` moves on by 3. No more than ten
    // digits are taken: an eleventh stands where `after` should be and fails the read.
    size_t start = at;
    value = 0;
    while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && at - start < 10)
        value = value * 10 + size_t(bytes[at++] - '0');
    if (at == start || at >= bytes.size() || bytes[at] != after) return false;
    ++at;
    return true;
}

bool ReadBytes(const std::string& bytes, size_t& at, size_t count, std::string& out) {
    // `at` never passes the end, so the subtraction cannot wrap, whereas at + count could with a
    // huge count from a damaged record.
    if (count > bytes.size() - at) return false;
    out = bytes.substr(at, count);
    at += count;
    return true;
}

// A folder reads as "D 9", a line end, then the 9 bytes of C:\X\JEUX. A file reads as "F 1 14 5",
// a line end, then a 14-byte path and 5 bytes of content. Lengths decide where things end, so
// contents may hold line ends or even the trailer's text.
bool ReadEntry(const std::string& bytes, size_t& at, PendingChange& change) {
    if (bytes.compare(at, 2, "D ") == 0) {
        at += 2;
        size_t length = 0;
        std::string path;
        if (!ReadSize(bytes, at, '\n', length) || !ReadBytes(bytes, at, length, path)) return false;
        change.madeDirs.push_back(path);
    } else if (bytes.compare(at, 2, "F ") == 0) {
        at += 2;
        size_t existed = 0, pathLength = 0, byteCount = 0;
        FileSnapshot file;
        if (!ReadSize(bytes, at, ' ', existed) || existed > 1 ||
            !ReadSize(bytes, at, ' ', pathLength) || !ReadSize(bytes, at, '\n', byteCount) ||
            !ReadBytes(bytes, at, pathLength, file.path) ||
            !ReadBytes(bytes, at, byteCount, file.bytes)) {
            return false;
        }
        // BeginChange refuses a file that existed but could not be read, so one recorded as
        // existing has its old bytes.
        file.existed = file.readable = existed == 1;
        change.files.push_back(std::move(file));
    } else {
        return false;
    }
    // The closing line end is checked and stepped over, which catches a length that does not match
    // its data.
    return at < bytes.size() && bytes[at++] == '\n';
}

// A folder of a file that existed before, gone since (a deleted group's).
bool PutBackFolder(const std::string& filePath) {
    size_t slash = filePath.rfind('\\');
    if (slash == std::string::npos) return true;
    std::string folder = filePath.substr(0, slash);
    return DirectoryExists(folder) || MakeDirectory(folder);
}

// A file that was not there before is deleted, and one that already holds its old bytes is left
// alone. An undo cut short can therefore be run again from the start with the same result.
bool PutBackFile(const FileSnapshot& file) {
    if (!file.existed) return !FileExists(file.path) || DeleteFile(file.path);
    std::string now;
    if (ReadWholeFile(file.path, now) && now == file.bytes) return true;
    return PutBackFolder(file.path) && WriteWholeFile(file.path, file.bytes);
}

// A folder the change made goes only once it is empty again: anything that
// someone else put there stays.
bool RemoveMadeDir(const std::string& dir) {
    // False only when the folder is still there and is either empty or cannot be listed.
    if (!DirectoryExists(dir) || RemoveDirectory(dir)) return true;
    std::vector<DirectoryEntry> entries;
    return ListDirectory(dir, entries) && !entries.empty();
}

bool PutBack(const PendingChange& change) {
    bool done = true;
    // The call stands before `done` in the &&, so the remaining files are still put back after one
    // has failed. Files go before folders, since a folder must be empty to be removed.
    for (const FileSnapshot& file : change.files) done = PutBackFile(file) && done;
    // Last made first: a folder may have been made inside an earlier one.
    for (auto dir = change.madeDirs.rbegin(); dir != change.madeDirs.rend(); ++dir)
        done = RemoveMadeDir(*dir) && done;
    return done && (!FileExists(PendingChangePath()) || DeleteFile(PendingChangePath()));
}

}  // namespace

std::string PendingChangePath() { return state.homeDir + "\\.orvane-change"; }

std::string LevelFile() {
    return LevelFilePath(state.groupPath.empty() ? "init.cfg" : "dirinfo.cfg");
}

std::string EncodeChange(const PendingChange& change) {
    std::string bytes = header;
    for (const std::string& dir : change.madeDirs)
        bytes += "D " + std::to_string(dir.size()) + "\n" + dir + "\n";
    for (const FileSnapshot& file : change.files) {
        bytes += "F " + std::string(file.existed ? "1 " : "0 ") + std::to_string(file.path.size()) +
                 " " + std::to_string(file.bytes.size()) + "\n" + file.path + file.bytes + "\n";
    }
    return bytes + trailer;
}

bool DecodeChange(const std::string& bytes, PendingChange& change) {
    if (bytes.compare(0, header.size(), header) != 0) return false;
    PendingChange decoded;
    size_t at = header.size();
    // The whole rest of the bytes is compared, so anything after the trailer makes the record
    // damaged. At the end of the bytes without a trailer, ReadEntry finds no entry and fails.
    while (bytes.compare(at, std::string::npos, trailer) != 0) {
        if (!ReadEntry(bytes, at, decoded)) return false;
    }
    change = std::move(decoded);
    return true;
}

bool BeginChange(const PendingChange& change) {
    for (const FileSnapshot& file : change.files) {
        // Without its old bytes the file could not be put back, so the change is refused before
        // anything is written.
        if (file.existed && !file.readable) {
            state.fileError = "illisible: " + file.path;
            return false;
        }
    }
    // The files recorded were read with the older change still standing: it
    // is undone, and this change is refused so that it starts afresh.
    if (FileExists(PendingChangePath())) {
        // When the replay fails it has set its own cause, which is left to stand.
        if (ReplayPendingChange())
            state.fileError =
                "modification inachev\x82"
                "e annul\x82"
                "e, recommencez";
        return false;
    }
    if (WriteWholeFile(PendingChangePath(), EncodeChange(change))) return true;
    state.fileError = WriteFailureCause(PendingChangePath()) + ": " + PendingChangePath();
    // A record written whole but not flushed would undo nothing that was done.
    if (FileExists(PendingChangePath())) DeleteFile(PendingChangePath());
    return false;
}

bool FinishChange() {
    // On failure the record still stands and would undo the change later, so the caller has to
    // treat the change as failed and call UndoChange.
    if (DeleteFile(PendingChangePath())) return true;
    state.fileError =
        "fin de modification non enregistr\x82"
        "e: " +
        PendingChangePath();
    return false;
}

bool UndoChange(const PendingChange& change) {
    // Kept aside so that the message stays that of the step that failed, whatever the undo puts
    // there.
    std::string cause = state.fileError;
    bool undone = PutBack(change);
    state.fileError = cause;
    if (!undone) {
        state.fileError +=
            " (annulation inachev\x82"
            "e, reprise au prochain d\x82marrage)";
    }
    return undone;
}

bool ReplayPendingChange() {
    std::string path = PendingChangePath();
    if (!FileExists(path)) return true;
    std::string bytes;
    PendingChange change;
    // The limit is 4 MB, twice the 2 MB that four files of 512 KB take, which leaves room for
    // paths and headings.
    bool read = ReadFileUpTo(path, largestRecord, bytes) == FileRead::ok;
    if (!read || !DecodeChange(bytes, change)) {
        if (DeleteFile(path)) return true;
        state.fileError = "illisible: " + path;
        return false;
    }
    // PutBack has deleted the record by the time it returns true; on false the record stays and
    // can be replayed again.
    if (PutBack(change)) return true;
    state.fileError =
        "modification inachev\x82"
        "e impossible \x85 annuler: " +
        path;
    return false;
}
