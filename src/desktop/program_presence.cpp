#include "desktop/program_presence.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/shared_state.h"
#include "display/child_session.h"
#include "display/cp437.h"
#include "display/directory_watch.h"
#include "display/dos_paths.h"
#include "display/dos_program.h"
#include "display/file_stamp.h"
#include "display/platform.h"

namespace {

// What the PATH lookups found, for the PATH they were made on: where each
// name was found, checked again there (IsExecutableFile) before it is
// believed; and the names a directory was seen without, believed while the
// directory is as it was then (an entry made or removed moves its stamp).
struct PathLookups {
    std::string path;
    std::map<std::string, std::string> foundAt;
    struct Absences {
        FileStamp stamp;
        std::set<std::string> names;
    };
    std::map<std::string, Absences> absent;
    // During a refresh of the whole level, the directories stamped so far:
    // each is stamped once a refresh, however many names are looked for.
    bool refreshing = false;
    std::map<std::string, FileStamp> stampedNow;
    bool changesTakenIn = false;  // the directories' reported changes, once a refresh
};
PathLookups lookups;

// The files access() let us run, each with its stamp and the mark its
// directory had when it was looked at. While that mark stays, nothing in
// the directory has changed and the file is believed without a look; a
// link, or a file with other names elsewhere, can change unseen there, so
// it keeps no mark. Without a mark, access() is asked again only once the
// file's stamp has moved (a change of mode, owner or access list moves its
// ctime) or is not settled, since the question costs a second look-up.
struct ExecutableSeen {
    FileStamp stamp;
    uint64_t directoryMark = 0;
};

constexpr size_t mostExecutablesSeen = 256;
std::unordered_map<std::string, ExecutableSeen> executablesSeen;

std::string DirectoryOf(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    return slash == std::string::npos ? "" : hostPath.substr(0, slash == 0 ? 1 : slash);
}

bool HasOneNameOnly(const std::string& hostPath) {
    struct stat info;
    return lstat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1;
}

void TakeInDirectoryChanges() {
    if (lookups.refreshing && lookups.changesTakenIn) return;
    NoteDirectoryChanges();
    lookups.changesTakenIn = lookups.refreshing;
}

bool IsExecutableFile(const std::string& hostPath) {
    TakeInDirectoryChanges();
    // Taken before the look, so that a change during it moves the mark.
    const uint64_t mark = DirectoryMark(DirectoryOf(hostPath));
    auto seen = executablesSeen.find(hostPath);
    if (seen != executablesSeen.end() && mark != 0 && seen->second.directoryMark == mark)
        return true;
    FileStamp stamp;
    if (!StampHostFile(hostPath, stamp)) return false;
    bool known = stamp.settled && seen != executablesSeen.end() && seen->second.stamp == stamp;
    if (!known && access(hostPath.c_str(), X_OK) != 0) return false;
    if (executablesSeen.size() >= mostExecutablesSeen) executablesSeen.clear();
    executablesSeen[hostPath] = {stamp, mark != 0 && HasOneNameOnly(hostPath) ? mark : 0};
    return true;
}

std::string StartDirOf(const std::string& startDir) {
    return startDir.empty() ? state.homeDir : startDir;
}

bool DosProgramPresent(const std::string& program, const std::string& startDir) {
    bool absolute = program.find(':') != std::string::npos || program.front() == '\\';
    std::string path = absolute ? program : StartDirOf(startDir) + "\\" + program;
    return FileExists(path);
}

// The shell's own commands and words, found wherever PATH leads.
bool IsShellWord(const std::string& word) {
    static const std::set<std::string> words = {
        ".",        ":",       "[",     "alias", "bg",    "break",  "case",  "cd",   "command",
        "continue", "echo",    "eval",  "exec",  "exit",  "export", "false", "fg",   "for",
        "getopts",  "hash",    "if",    "jobs",  "kill",  "printf", "pwd",   "read", "readonly",
        "return",   "set",     "shift", "test",  "times", "trap",   "true",  "type", "ulimit",
        "umask",    "unalias", "unset", "until", "wait",  "while",  "{",     "!",    "(",
    };
    return words.count(word) > 0;
}

// Quoting, variables, globs, redirections and assignments: only the shell
// knows what they come to.
bool ShellDecides(const std::string& word) {
    return word.find_first_of("\"'`$\\*?<>|&;()=~") != std::string::npos;
}

// The stamp of a PATH directory, once a refresh; false for a relative one
// (it follows the current directory) or one that cannot be stamped.
bool DirectoryStamp(const std::string& dir, FileStamp& stamp) {
    if (dir.empty() || dir.front() != '/') return false;
    auto known = lookups.stampedNow.find(dir);
    if (lookups.refreshing && known != lookups.stampedNow.end()) {
        stamp = known->second;
        return stamp.settled;
    }
    if (!StampHostDirectory(dir, stamp)) stamp = {};
    if (lookups.refreshing) lookups.stampedNow[dir] = stamp;
    return stamp.settled;
}

bool KnownAbsent(const std::string& dir, const std::string& name) {
    FileStamp stamp;
    if (!DirectoryStamp(dir, stamp)) return false;
    auto known = lookups.absent.find(dir);
    return known != lookups.absent.end() && known->second.stamp == stamp &&
           known->second.names.count(name) > 0;
}

// Only a name with no entry at all is known absent: a file without its
// execute bit may get it without its directory changing.
void NoteIfAbsent(const std::string& dir, const std::string& name, const std::string& file) {
    FileStamp stamp;
    struct stat info;
    if (!DirectoryStamp(dir, stamp) || lstat(file.c_str(), &info) == 0) return;
    PathLookups::Absences& absences = lookups.absent[dir];
    if (!(absences.stamp == stamp)) absences = {stamp, {}};
    absences.names.insert(name);
}

bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path == nullptr ? "/usr/bin:/bin" : path;
    if (dirs != lookups.path)
        lookups = {dirs, {}, {}, lookups.refreshing, {}, lookups.changesTakenIn};
    auto found = lookups.foundAt.find(name);
    if (found != lookups.foundAt.end() && IsExecutableFile(found->second)) return true;
    size_t start = 0;
    for (;;) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end - start);
        std::string file = (dir.empty() ? "." : dir) + "/" + name;
        if (!KnownAbsent(dir, name)) {
            if (IsExecutableFile(file)) {
                lookups.foundAt[name] = file;
                return true;
            }
            NoteIfAbsent(dir, name, file);
        }
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

bool CommandPresent(const std::string& word, const std::string& startDir) {
    std::string name = Cp437ToUtf8(word);
    if (name.find('/') == std::string::npos) return OnPath(name);
    if (name.front() == '/') return IsExecutableFile(name);
    ResolvedPath dir;
    if (!ResolveDosPath(StartDirOf(startDir), dir)) return true;
    return IsExecutableFile(dir.host + "/" + name);
}

}  // namespace

bool ProgramIsPresent(const std::string& location, const std::string& startDir) {
    // What only the shell can tell is told by the words alone, so such a
    // location, once seen, is known for good.
    static std::unordered_set<std::string> shellDecides;
    if (shellDecides.count(location) > 0) return true;
    DosProgramLine dos = ClassifyLocation(location);
    if (dos.isDosProgram) return DosProgramPresent(dos.program, startDir);
    size_t start = location.find_first_not_of(" \t");
    size_t end = start == std::string::npos ? start : location.find_first_of(" \t", start);
    std::string word = start == std::string::npos ? "" : location.substr(start, end - start);
    // Nothing to look for, or a word of the shell's own.
    if (word.empty() || IsShellWord(word) || ShellDecides(word)) {
        if (shellDecides.size() >= 1024) shellDecides.clear();
        shellDecides.insert(location);
        return true;
    }
    return CommandPresent(word, startDir);
}

void RefreshProgramPresence() {
    lookups.refreshing = true;
    lookups.stampedNow.clear();
    lookups.changesTakenIn = false;
    state.programMissing.assign(static_cast<size_t>(state.programCount) + 1, false);
    for (int k = 1; k <= state.programCount && k < static_cast<int>(state.programs.size()); ++k) {
        const ProgramEntry& entry = state.programs[k];
        state.programMissing[k] = !ProgramIsPresent(entry.location, entry.startDir);
    }
    lookups.refreshing = false;
    // A launch from the level drawn finds its session's keeper forked
    // already, on a thread, rather than between the click and the program.
    // The fork waits a moment: the level is still going out to the window,
    // and a fork meanwhile would write-protect every page the drawing touches.
    PrepareSession(std::chrono::milliseconds(100));
}
