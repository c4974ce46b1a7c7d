#include "desktop/application_import.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/limits.h"
#include "core/shared_state.h"
#include "desktop/main_screen.h"
#include "display/cp437.h"
#include "display/platform.h"
#include "menu/group_directories.h"
#include "menu/menu_files.h"
#include "menu/pending_change.h"
#include "widgets/message_box.h"

namespace fs = std::filesystem;

namespace {

const std::string groupName = "APPLICATIONS";
constexpr size_t longestName = 38;
constexpr size_t largestEntry = 64 * 1024;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? "" : value;
}

std::string ReadHostFile(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > largestEntry) return "";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The name and command in code page 437; a command with a character the
// code page lacks could not be kept as it is, so it is left out.
bool ToMenu(const DesktopApplication& application, ProgramEntry& entry) {
    std::string command = Utf8ToCp437(application.command);
    if (Cp437ToUtf8(command) != application.command) return false;
    entry.name = Utf8ToCp437(application.name).substr(0, longestName);
    entry.location = command;
    return true;
}

bool FolderIsFree(const std::string& dir) {
    std::string path = state.homeDir + "\\" + dir.substr(0, dir.size() - 1);
    std::vector<DirectoryEntry> entries;
    return !DirectoryExists(path) || (ListDirectory(path, entries) && entries.empty());
}

// A directory named as the new-group dialog names it (the level's depth
// and the new group count), or the first number after it that no group
// uses and whose folder is missing or empty.
std::string FreeGroupDir(const std::string& levelPath, const std::vector<GroupEntry>& groups) {
    int depth = static_cast<int>(std::count(levelPath.begin(), levelPath.end(), '\\'));
    std::string candidate = CandidateGroupDir("", depth, static_cast<int>(groups.size()));
    int first = std::stoi(candidate);
    for (int n = first; n < first + 1000; ++n) {
        std::string dir = levelPath + std::to_string(n) + "\\";
        bool used = std::any_of(groups.begin(), groups.end(),
                                [&](const GroupEntry& group) { return group.dir == dir; });
        if (!used && FolderIsFree(dir)) return dir;
    }
    return "";
}

int EntryCount(const LevelContents& level) {
    return static_cast<int>(level.groups.size() + level.programs.size()) - 2;
}

// The import is worked out once without writing anything, so that every
// file it will touch is known and recorded before its first step, then done
// for real with the folders the first pass chose.
struct ImportPass {
    bool planning = true;
    std::vector<std::string> madeDirs;  // DOS dirs of the groups made, in order
    size_t nextMade = 0;
    bool failed = false;  // a step failed: the whole import is undone
};

// The group's dir, listed in `level` (and made, for real) when it is not
// there yet; "" when it cannot be (the level is full, or the folder cannot
// be made).
std::string GroupIn(LevelContents& level, const std::string& levelPath, const std::string& name,
                    const std::string& comment, ImportPass& pass) {
    for (size_t k = 1; k < level.groups.size(); ++k) {
        if (level.groups[k].name == name) return level.groups[k].dir;
    }
    if (EntryCount(level) >= mostLevelEntries) return "";
    std::string dir;
    if (pass.planning) {
        dir = FreeGroupDir(levelPath, level.groups);
        if (dir.empty()) return "";
        pass.madeDirs.push_back(dir);
    } else {
        dir = pass.madeDirs.at(pass.nextMade++);
        if (!MakeGroupDirectory(dir, name)) {
            pass.failed = true;
            return "";
        }
    }
    level.groups.push_back({name, comment, dir});
    return dir;
}

std::map<std::string, std::vector<ProgramEntry>> ByCategory(
    const std::vector<DesktopApplication>& applications) {
    std::map<std::string, std::vector<ProgramEntry>> categories;
    for (const DesktopApplication& application : applications) {
        ProgramEntry entry;
        if (ToMenu(application, entry)) categories[application.category].push_back(entry);
    }
    return categories;
}

std::string Failure(const std::string& what) { return what + ": " + state.fileError; }

// The sub-group's programs replaced by the category's, as many as fit. A
// group still to be made is empty while the import is worked out.
bool WriteCategory(const std::string& dir, const std::vector<ProgramEntry>& programs,
                   ImportOutcome& outcome, ImportPass& pass) {
    LevelContents level;
    bool toBeMade = pass.planning && std::count(pass.madeDirs.begin(), pass.madeDirs.end(), dir);
    if (!toBeMade && !ReadLevel(dir, level).empty()) return false;
    level.programs.assign(1, {});
    int room = mostLevelEntries - static_cast<int>(level.groups.size() - 1);
    int kept = std::min(room, static_cast<int>(programs.size()));
    level.programs.insert(level.programs.end(), programs.begin(), programs.begin() + kept);
    outcome.imported += kept;
    outcome.leftOut += static_cast<int>(programs.size()) - kept;
    if (pass.planning) return true;
    pass.failed = !WriteLevel(dir, level).empty();
    return !pass.failed;
}

// Every file a group's folder holds, and the folder when the import makes it.
void AddGroupFiles(const std::string& dir, bool made, PendingChange& change) {
    std::string folder = GroupFolderPath(dir);
    change.files.push_back(TakeSnapshot(folder + "\\dirinfo.cfg"));
    change.files.push_back(TakeSnapshot(folder + "\\Libre.mnu"));
    if (made && !DirectoryExists(folder)) change.madeDirs.push_back(folder);
}

ImportOutcome RunImport(const std::map<std::string, std::vector<ProgramEntry>>& byCategory,
                        ImportPass& pass, std::vector<std::string>& groupDirs) {
    ImportOutcome outcome;
    LevelContents mainMenu;
    if (!ReadLevel("", mainMenu).empty()) return {0, 0, Failure("Menu principal illisible")};
    size_t groupsBefore = mainMenu.groups.size();
    std::string dir = GroupIn(mainMenu, "", groupName,
                              "Applications install\x82"
                              "es",
                              pass);
    if (dir.empty()) {
        outcome.error = EntryCount(mainMenu) >= mostLevelEntries
                            ? "Le menu principal est plein (44 entr\x82"
                              "es)"
                            : Failure("Groupe APPLICATIONS impossible");
        return outcome;
    }
    groupDirs.push_back(dir);
    bool newGroup = mainMenu.groups.size() != groupsBefore;
    if (!pass.planning && newGroup && !WriteLevel("", mainMenu).empty()) {
        pass.failed = true;
        return {0, 0, Failure("Menu principal non enregistr\x82")};
    }
    LevelContents group;
    if (!(pass.planning && newGroup) && !ReadLevel(dir, group).empty()) {
        pass.failed = !pass.planning;
        return {0, 0, Failure("Groupe APPLICATIONS illisible")};
    }
    std::map<std::string, std::vector<ProgramEntry>> categories = byCategory;
    // A category no application has any more keeps its group, emptied.
    for (size_t k = 1; k < group.groups.size(); ++k) {
        const std::string& name = group.groups[k].name;
        if (IsCategoryGroupName(name) && categories.count(name) == 0) categories[name] = {};
    }
    for (const auto& [category, programs] : categories) {
        std::string subDir = GroupIn(group, dir, category, "", pass);
        if (!subDir.empty()) groupDirs.push_back(subDir);
        if (subDir.empty() || !WriteCategory(subDir, programs, outcome, pass)) {
            if (pass.failed) return {0, 0, Failure("Groupe " + category)};
            outcome.leftOut += static_cast<int>(programs.size());
        }
    }
    if (!pass.planning && !WriteLevel(dir, group).empty()) {
        pass.failed = true;
        outcome.error = Failure("Groupe APPLICATIONS");
    }
    return outcome;
}

}  // namespace

std::vector<std::string> ApplicationFolders() {
    std::string dataHome = Environment("XDG_DATA_HOME");
    if (dataHome.empty()) dataHome = Environment("HOME") + "/.local/share";
    std::vector<std::string> folders{dataHome + "/applications"};
    std::string dataDirs = Environment("XDG_DATA_DIRS");
    if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";
    std::stringstream dirs(dataDirs);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (!dir.empty()) folders.push_back(dir + "/applications");
    }
    return folders;
}

std::vector<DesktopApplication> InstalledApplications() {
    std::vector<DesktopApplication> applications;
    std::set<std::string> seen;
    for (const std::string& folder : ApplicationFolders()) {
        std::error_code error;
        std::vector<fs::path> files;
        for (const auto& file : fs::directory_iterator(folder, error)) {
            if (file.path().extension() == ".desktop") files.push_back(file.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            // An entry hidden or removed in an earlier folder hides this one too.
            if (!seen.insert(file.filename().string()).second) continue;
            auto application = ReadDesktopEntry(ReadHostFile(file));
            if (application) applications.push_back(*application);
        }
    }
    std::stable_sort(applications.begin(), applications.end(),
                     [](const auto& a, const auto& b) { return a.name < b.name; });
    return applications;
}

// The main menu, APPLICATIONS and its category groups change as one: a
// step that fails, or a crash, leaves the menu as it was before the import.
ImportOutcome ImportApplications(const std::vector<DesktopApplication>& applications) {
    std::map<std::string, std::vector<ProgramEntry>> byCategory = ByCategory(applications);
    ImportPass pass;
    std::vector<std::string> groupDirs;
    ImportOutcome planned = RunImport(byCategory, pass, groupDirs);
    if (!planned.error.empty()) return planned;
    PendingChange change;
    change.files.push_back(TakeSnapshot(state.homeDir + "\\init.cfg"));
    for (const std::string& dir : groupDirs) {
        bool made = std::count(pass.madeDirs.begin(), pass.madeDirs.end(), dir) > 0;
        AddGroupFiles(dir, made, change);
    }
    if (!BeginChange(change)) return {0, 0, Failure("Import refus\x82")};
    pass.planning = false;
    std::vector<std::string> sameDirs;
    ImportOutcome outcome = RunImport(byCategory, pass, sameDirs);
    if (!pass.failed && outcome.error.empty() && FinishChange()) return outcome;
    if (outcome.error.empty()) outcome.error = Failure("Import non termin\x82");
    UndoChange(change);
    return {0, 0, outcome.error};
}

namespace {

// French counts one in the singular.
std::string Counted(int count, const std::string& one, const std::string& several) {
    return std::to_string(count) + " " + (count == 1 ? one : several);
}

}  // namespace

std::string ImportSummary(const ImportOutcome& outcome) {
    const std::string one =
        "entr\x82"
        "e import\x82"
        "e";
    std::string said = outcome.imported == 0 ? "Aucune " + one
                                             : Counted(outcome.imported, one,
                                                       "entr\x82"
                                                       "es import\x82"
                                                       "es");
    if (outcome.leftOut > 0) {
        said += ", " +
                Counted(outcome.leftOut,
                        "laiss\x82"
                        "e de c\x93t\x82",
                        "laiss\x82"
                        "es de c\x93t\x82") +
                " (44 au plus par groupe)";
    }
    return said;
}

Resume OfferApplicationImport() {
    state.menuCommand = 0;
    std::string question =
        "Importer les applications install\x82"
        "es ?";
    if (MessageBox("Options", 1, question, "ouinon", 2, -1) != answerOui) return Resume::goOn;
    ImportOutcome outcome = ImportApplications(InstalledApplications());
    if (!outcome.error.empty()) {
        MessageBox("Erreur", 4, outcome.error, "ok", 3, 0);
    } else {
        std::string said = ImportSummary(outcome);
        MessageBox("Options", 1, said, "ok", 1, 0);
    }
    // The level shown may be one the import wrote.
    if (!LoadLevel()) {
        state.groupPath.clear();
        state.groupNamePath.clear();
        state.groupDepth = 0;
        LoadLevel();
    }
    state.screenDrawn = 0;
    DrawMainScreen();
    return Resume::itemList;
}
