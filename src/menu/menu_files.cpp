/*
 * Turns the menu files into the lists held in `state` and back. A load takes a file's bytes
 * through ReadMenuFile, parses them with LineReader into a local value, and puts that into `state`
 * only once the whole file has been read. A save goes the other way: the lists are checked against
 * the limits the loader applies, laid out in memory with LineWriter, then written in one go.
 * Levels parsed lately are kept in parsedLevels, which LoadLevel and ReadLevel share. Slot 0 of a
 * list is a filler, so n entries take n + 1 elements and the counter is n.
 */
#include "menu/menu_files.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/limits.h"
#include "core/shared_state.h"
#include "display/platform.h"
#include "display/text.h"
#include "menu/group_directories.h"
#include "menu/line_forms.h"
#include "menu/menu_file_cache.h"
#include "widgets/pointer.h"

namespace {

std::string MainMenuPath() { return state.homeDir + "\\init.cfg"; }

// 44 entries of three lines at the longest: a larger file is damaged.
constexpr size_t largestMenuFile = 512 * 1024;

// The default would also take FileRead::ok, but ReadFile returns before it asks for a cause in
// that case.
std::string ReadCause(FileRead outcome) {
    switch (outcome) {
        case FileRead::missing:
            return "fichier introuvable";
        case FileRead::notRegular:
            return "pas un fichier ordinaire";
        case FileRead::tooLarge:
            return "fichier trop grand (plus de 512 Ko)";
        default:
            return "fichier illisible";
    }
}

// A success leaves state.fileError as it was, so the text there means something only after a call
// that failed.
bool ReadFile(const std::string& path, std::string& bytes) {
    FileRead outcome = ReadMenuFile(path, largestMenuFile, bytes);
    if (outcome == FileRead::ok) return true;
    state.fileError = ReadCause(outcome) + ": " + path;
    return false;
}

// Always returns false, so that a caller can set the cause and fail in one return statement.
bool Refuse(const std::string& cause, const std::string& path) {
    state.fileError = cause + ": " + path;
    return false;
}

// Appends to what `groups` holds: with the filler alone in it, a count of 2 puts the entries at 1
// and 2. When a later line fails, the entries already read stay in the list, so callers parse into
// a value they can throw away.
bool ReadGroups(LineReader& reader, std::vector<GroupEntry>& groups) {
    int count = 0;
    if (!reader.ReadCount(count, mostLevelEntries)) return false;
    for (int k = 1; k <= count; ++k) {
        GroupEntry entry;
        if (!reader.ReadText(entry.name) || !reader.ReadText(entry.comment) ||
            !reader.ReadText(entry.dir)) {
            return false;
        }
        // Names change case at load, so the next save of the level from memory writes them in
        // upper case whatever the file held.
        entry.name = UpperCase(entry.name);
        groups.push_back(entry);
    }
    return true;
}

// `before` is the number of entries that already count against `most`. A level's groups and
// programs share one limit: after 3 groups the vector has 4 elements and `before` is 3. Favourites
// and recents have a limit to themselves and leave it at 0.
bool ReadPrograms(LineReader& reader, std::vector<ProgramEntry>& programs, int most,
                  int before = 0) {
    int count = 0;
    if (!reader.ReadCount(count, most, before)) return false;
    for (int k = 1; k <= count; ++k) {
        ProgramEntry entry;
        if (!reader.ReadText(entry.name) || !reader.ReadText(entry.location) ||
            !reader.ReadText(entry.startDir)) {
            return false;
        }
        entry.name = ProperCase(entry.name);
        programs.push_back(entry);
    }
    return true;
}

// The calls follow the order of the file, which must stay that of WriteLevel. The chain stops at
// the first failure, so nothing more is read before ParseLevel asks the reader for its cause.
bool ReadMainMenu(LineReader& reader, LevelContents& level) {
    long appearance = 0;
    if (!reader.ReadValue(level.homeDir) || !ReadGroups(reader, level.groups) ||
        !ReadPrograms(reader, level.programs, mostLevelEntries, int(level.groups.size()) - 1) ||
        !ReadPrograms(reader, level.favourites, mostFavourites) || !reader.ReadNumber(appearance)) {
        return false;
    }
    level.appearance = static_cast<int>(appearance);
    return true;
}

bool ReadGroupFile(LineReader& reader, LevelContents& level) {
    return reader.ReadText(level.header1) && reader.ReadText(level.header2) &&
           ReadGroups(reader, level.groups) &&
           ReadPrograms(reader, level.programs, mostLevelEntries, int(level.groups.size()) - 1);
}

// The levels last parsed, with the bytes they came from: the same bytes
// make the same level, so a level visited again is not parsed again.
struct ParsedLevel {
    std::string path;
    bool mainMenu;
    std::string bytes;
    LevelContents level;
};
constexpr size_t parsedLevelsKept = 8;
std::vector<ParsedLevel> parsedLevels;

// `mainMenu` is part of the match because the two layouts would read the same bytes differently. A
// hit does not move the level, so the list stays in the order of parsing.
const LevelContents* ParsedBefore(const std::string& path, bool mainMenu,
                                  const std::string& bytes) {
    for (const ParsedLevel& parsed : parsedLevels) {
        if (parsed.path == path && parsed.mainMenu == mainMenu && parsed.bytes == bytes)
            return &parsed.level;
    }
    return nullptr;
}

// The old parse of the same file goes first, so a file edited over and over takes one place and
// does not push other levels out. With 8 other levels held, the one parsed longest ago is dropped
// and the new one makes 8 again. Erasing and appending move the elements, so pointers handed out
// earlier end here.
const LevelContents& KeepParsed(const std::string& path, bool mainMenu, std::string bytes,
                                LevelContents level) {
    auto same = [&](const ParsedLevel& parsed) {
        return parsed.path == path && parsed.mainMenu == mainMenu;
    };
    parsedLevels.erase(std::remove_if(parsedLevels.begin(), parsedLevels.end(), same),
                       parsedLevels.end());
    if (parsedLevels.size() >= parsedLevelsKept) parsedLevels.erase(parsedLevels.begin());
    parsedLevels.push_back({path, mainMenu, std::move(bytes), std::move(level)});
    return parsedLevels.back().level;
}

// The level the file holds, as kept among the levels last parsed (until
// the next parse), or nullptr when it cannot be read.
const LevelContents* ParseLevel(const std::string& path, bool mainMenu) {
    std::string bytes;
    if (!ReadFile(path, bytes)) return nullptr;
    // The bytes are fetched on every call and only the parse is spared: bytes that have changed
    // miss here and are parsed anew.
    if (const LevelContents* parsed = ParsedBefore(path, mainMenu, bytes)) return parsed;
    LevelContents level;
    LineReader reader(bytes);
    bool read = mainMenu ? ReadMainMenu(reader, level) : ReadGroupFile(reader, level);
    if (!read) {
        Refuse(reader.cause(), path);
        return nullptr;
    }
    // Every later path is built on it: an empty one would lead to the root.
    if (mainMenu && level.homeDir.empty()) {
        Refuse("r\x82pertoire principal manquant, ligne 1", path);
        return nullptr;
    }
    // Reached only once every check has passed, so a damaged file never enters parsedLevels.
    return &KeepParsed(path, mainMenu, std::move(bytes), std::move(level));
}

// Copied over the lists held, which keeps their room and their strings'.
void CommitLevel(const LevelContents& level, bool mainMenu) {
    state.groupCount = int(level.groups.size()) - 1;
    state.groups = level.groups;
    state.programCount = int(level.programs.size()) - 1;
    state.programs = level.programs;
    // A group's file holds none of what follows and its parsed level has only defaults there.
    // Copying them would wipe the home directory and the favourites, which stay in force inside a
    // group.
    if (!mainMenu) return;
    state.homeDir = level.homeDir;
    state.favouriteCount = int(level.favourites.size()) - 1;
    state.favourites = level.favourites;
    state.appearance = level.appearance;
}

bool TooMany(int count, int most, const std::string& path) {
    // The literal is cut after \x82 because a hex escape takes in every hex digit that follows it,
    // and the next letter, e, is one.
    return Refuse(
        "trop d'entr\x82"
        "es (" +
            std::to_string(count) + ", au plus " + std::to_string(most) + ")",
        path);
}

// A list whose counter does not match it, or that holds more than its file
// may, is not written: the loader would refuse the result.
template <typename Entry>
bool ListFits(const std::vector<Entry>& list, int count, int most, const std::string& path) {
    // The list may be longer than its counter says but not shorter: a count of 3 needs at least 4
    // elements. A vector without even slot 0 comes from LevelFits with a count of -1 and is
    // refused here too.
    if (count < 0 || list.size() < size_t(count) + 1) return Refuse("liste incoh\x82rente", path);
    return count <= most || TooMany(count, most, path);
}

// The lists in memory belong to the current level and match their counters.
bool HeldLevelMayBeWritten(const std::string& path) {
    // After a failed load the lists are still those of the level loaded before, while groupPath
    // already names the new one. Saving then would put one level's entries in another's file.
    if (state.levelLoadFailed && state.failedLevelPath == state.groupPath) {
        return Refuse("menu non charg\x82, fichier laiss\x82 tel quel", path);
    }
    // Each list is checked by itself here; the joint limit on groups and programs is left to
    // LevelFits, which WriteLevel calls. Favourites matter only at the main menu, whose file holds
    // them.
    return ListFits(state.groups, state.groupCount, mostLevelEntries, path) &&
           ListFits(state.programs, state.programCount, mostLevelEntries, path) &&
           (!state.groupPath.empty() ||
            ListFits(state.favourites, state.favouriteCount, mostFavourites, path));
}

bool LevelFits(const LevelContents& level, bool mainMenu, const std::string& path) {
    int groups = int(level.groups.size()) - 1, programs = int(level.programs.size()) - 1;
    if (!ListFits(level.groups, groups, mostLevelEntries, path) ||
        !ListFits(level.programs, programs, mostLevelEntries, path)) {
        return false;
    }
    // Two lists that fit one by one may be too long together, and the loader counts them together.
    if (groups + programs > mostLevelEntries) {
        return TooMany(groups + programs, mostLevelEntries, path);
    }
    int favourites = int(level.favourites.size()) - 1;
    return !mainMenu || ListFits(level.favourites, favourites, mostFavourites, path);
}

void WriteGroups(LineWriter& writer, const std::vector<GroupEntry>& groups) {
    // A list with the filler alone is written as a count of 0 and nothing else.
    writer.Number(int(groups.size()) - 1);
    for (size_t k = 1; k < groups.size(); ++k) {
        const GroupEntry& entry = groups[k];
        writer.Text(entry.name);
        writer.Text(entry.comment);
        writer.Text(entry.dir);
    }
}

void WritePrograms(LineWriter& writer, const std::vector<ProgramEntry>& programs, int count = -1) {
    // A negative count stands for the whole list. SaveRecents passes its own counter, so with a
    // count of 3 the elements past index 3 stay out of the file; ListFits has made sure by then
    // that the list is long enough.
    if (count < 0) count = int(programs.size()) - 1;
    writer.Number(count);
    for (int k = 1; k <= count; ++k) {
        writer.Text(programs[k].name);
        writer.Text(programs[k].location);
        writer.Text(programs[k].startDir);
    }
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    if (WriteWholeFile(path, bytes)) return true;
    return Refuse(WriteFailureCause(path), path);
}

// A group's two header lines as its file holds them; the rest of the file
// is replaced whatever it holds.
bool ReadHeaders(LevelContents& level) {
    // This is the very file about to be replaced, so the headers have to be read before the write:
    // HeldLevel does not supply them.
    std::string path = LevelFilePath("dirinfo.cfg");
    std::string bytes;
    if (!ReadFile(path, bytes)) return false;
    LineReader reader(bytes);
    if (!reader.ReadText(level.header1) || !reader.ReadText(level.header2)) {
        return Refuse(reader.cause(), path);
    }
    return true;
}

// The busy pointer shows while a level's file is written.
bool WriteLevelFile(const std::string& path, const std::string& bytes) {
    SetPointerShape(2);
    bool written = WriteFile(path, bytes);
    // Put back before the outcome is returned, so a failed write does not leave the busy pointer
    // on.
    SetPointerShape(1);
    return written;
}

}  // namespace

std::string WriteFailureCause(const std::string& path) {
    // Looked at after the write has failed, only to choose the message.
    if (LeadsThroughLink(path)) return "lien symbolique refus\x82";
    return "\x82"
           "criture impossible";
}

std::string LevelFilePath(const std::string& fileName) {
    return LevelFilePath(state.groupPath, fileName);
}

std::string LevelFilePath(const std::string& groupPath, const std::string& fileName) {
    return state.homeDir + "\\" + groupPath + fileName;
}

namespace {

// The pointer leads into parsedLevels and holds only until another level is parsed, so both
// callers copy from it at once.
const LevelContents* ReadKeptLevel(const std::string& groupPath) {
    bool mainMenu = groupPath.empty();
    if (!GroupPathTrusted(groupPath)) return nullptr;
    return ParseLevel(mainMenu ? MainMenuPath() : LevelFilePath(groupPath, "dirinfo.cfg"),
                      mainMenu);
}

}  // namespace

std::string ReadLevel(const std::string& groupPath, LevelContents& level) {
    const LevelContents* read = ReadKeptLevel(groupPath);
    if (read == nullptr) return state.fileError;
    level = *read;
    return "";
}

std::string WriteLevel(const std::string& groupPath, const LevelContents& level) {
    bool mainMenu = groupPath.empty();
    if (!GroupPathTrusted(groupPath)) return state.fileError;
    std::string path = mainMenu ? MainMenuPath() : LevelFilePath(groupPath, "dirinfo.cfg");
    // Checked before anything is laid out, so a level over the limits leaves the file on disk
    // untouched.
    if (!LevelFits(level, mainMenu, path)) return state.fileError;
    LineWriter writer;
    if (mainMenu) {
        // Each writer call pairs with a reader call in ReadMainMenu or ReadGroupFile: Value with
        // ReadValue, Text with ReadText. A change of order or kind has to be made on both sides.
        writer.Value(level.homeDir);
    } else {
        writer.Text(level.header1);
        writer.Text(level.header2);
    }
    WriteGroups(writer, level.groups);
    WritePrograms(writer, level.programs);
    if (mainMenu) {
        WritePrograms(writer, level.favourites);
        writer.Number(level.appearance);
    }
    return WriteLevelFile(path, writer.bytes()) ? "" : state.fileError;
}

LevelContents HeldLevel() {
    LevelContents level;
    level.homeDir = state.homeDir;
    auto firstOf = [](const auto& list, int count) {
        // Keeps slot 0 and the first `count` entries: a count of 3 keeps 4 elements, a negative
        // count slot 0 alone, a count past the end the whole list. std::clamp needs a lower bound
        // no higher than the upper one, so a list must have at least its slot 0.
        size_t kept = std::clamp<size_t>(size_t(std::max(count, 0)) + 1, 1, list.size());
        return std::decay_t<decltype(list)>(list.begin(), list.begin() + kept);
    };
    level.groups = firstOf(state.groups, state.groupCount);
    level.programs = firstOf(state.programs, state.programCount);
    level.favourites = firstOf(state.favourites, state.favouriteCount);
    level.appearance = state.appearance;
    return level;
}

bool SaveLevelAs(const LevelContents& level) {
    std::string path = state.groupPath.empty() ? MainMenuPath() : LevelFilePath("dirinfo.cfg");
    // SaveLevel has made this check already, but callers may also come here directly with a level
    // of their own.
    if (state.levelLoadFailed && state.failedLevelPath == state.groupPath) {
        return Refuse("menu non charg\x82, fichier laiss\x82 tel quel", path);
    }
    if (state.groupPath.empty()) return WriteLevel("", level).empty();
    // Worked on as a copy, since the header lines found in the file overwrite those given.
    // WriteLevel returns a cause, so an empty string means success.
    LevelContents written = level;
    return ReadHeaders(written) && WriteLevel(state.groupPath, written).empty();
}

bool LoadLevel() {
    bool mainMenu = state.groupPath.empty();
    if (mainMenu) state.loadingFile = "Init.cfg";
    const LevelContents* level = ReadKeptLevel(state.groupPath);
    bool read = level != nullptr;
    // Set on every load, so a later success lifts the block on saving that a failure put up.
    state.levelLoadFailed = !read;
    state.failedLevelPath = read ? "" : state.groupPath;
    if (read) CommitLevel(*level, mainMenu);
    return read;
}

bool ReadFreeDirs() {
    state.loadingFile = "Libre.mnu";
    if (!GroupPathTrusted(state.groupPath)) return false;
    std::string path = LevelFilePath("Libre.mnu");
    std::string bytes;
    if (!ReadFile(path, bytes)) return false;
    LineReader reader(bytes);
    std::vector<std::string> freeDirs{1};
    int count = 0;
    // No limit of its own: the read stops at the end of the file.
    bool read = reader.ReadCount(count, std::numeric_limits<int>::max());
    // The count comes from the file and no room is set aside for it: the list grows line by line
    // and the loop ends at the first failed read. The entry pushed by that read is thrown away
    // with the local list.
    for (int k = 1; read && k <= count; ++k) {
        std::string dir;
        read = reader.ReadValue(dir);
        freeDirs.push_back(dir);
    }
    if (!read) return Refuse(reader.cause(), path);
    state.freeDirs = std::move(freeDirs);
    state.freeCount = count;
    return true;
}

bool SaveMainMenu() {
    if (!state.groupPath.empty()) return true;  // the main menu is not in memory
    return SaveLevel();
}

bool SaveLevel() {
    if (!GroupPathTrusted(state.groupPath)) return false;
    std::string path = state.groupPath.empty() ? MainMenuPath() : LevelFilePath("dirinfo.cfg");
    // The check has to come before HeldLevel, which cuts the lists to fit without a word: a
    // counter beyond the end of its list would go unnoticed and the file would be written short.
    return HeldLevelMayBeWritten(path) && SaveLevelAs(HeldLevel());
}

bool LoadRecents() {
    state.loadingFile = "Recent.cfg";
    std::string path = state.homeDir + "\\Recent.cfg";
    std::string bytes;
    if (!ReadFile(path, bytes)) return false;
    LineReader reader(bytes);
    std::vector<ProgramEntry> recents{1};
    // Recents have the same layout as a level's programs: a count, then three texts for each
    // entry.
    if (!ReadPrograms(reader, recents, mostRecents)) return Refuse(reader.cause(), path);
    state.recentCount = int(recents.size()) - 1;
    state.recents = std::move(recents);
    return true;
}

bool SaveRecents() {
    std::string path = state.homeDir + "\\Recent.cfg";
    if (!ListFits(state.recents, state.recentCount, mostRecents, path)) return false;
    LineWriter writer;
    WritePrograms(writer, state.recents, state.recentCount);
    // The program launched may read the list: it is in place before the
    // program starts, and its directory flushed while the program starts.
    if (WriteWholeFileFlushLater(path, writer.bytes())) return true;
    return Refuse(WriteFailureCause(path), path);
}

bool RecentsHeld() {
    std::string path = state.homeDir + "\\Recent.cfg";
    // The cause is worked out only when the flush did not hold, since || stops at a true left
    // side.
    return LateFlushesHeld() || Refuse(WriteFailureCause(path), path);
}
