// The sample home that a first run copies for a new user: its menu files in
// the formats the loaders read, its group directories named as new groups
// are named, and program entries that really run from the shell or, for
// the DOS programs, reach the DOS emulator.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "display/dos_emulator.h"
#include "display/platform.h"
#include "menu/menu_files.h"
#include "support/scripted_host.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path sampleHome = fs::path(ORVANE_SOURCE_DIR) / "data" / "home";

bool IsMenuFile(const fs::path& path) {
    const std::string name = path.filename().string();
    return name == "init.cfg" || name == "dirinfo.cfg" || name == "Libre.mnu" ||
           name == "Recent.cfg";
}

TEST(SampleHomeFiles, EveryMenuFileEndsEachLineWithCrLf) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sampleHome)) {
        if (!entry.is_regular_file() || !IsMenuFile(entry.path())) continue;
        ++files;
        const std::string bytes = ReadFileBytes(entry.path().string());
        ASSERT_GE(bytes.size(), 3u) << entry.path();
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << entry.path();
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << entry.path() << " byte " << i;
            }
            if (bytes[i] == '\r') {
                EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n')
                    << entry.path() << " byte " << i;
            }
        }
    }
    EXPECT_GE(files, 5);  // the home's three files and at least one group's two
}

class SampleHome : public ::testing::Test {
protected:
    void SetUp() override {
        drive = MakeSampleDrive("drive");
        host.idleLimit = 1e6;  // the shell commands below take real time, not script time
        StartOnHost(host, drive);
        ASSERT_TRUE(ChangeDirectory("C:\\orvane"));
    }
    std::string HomeFile(const std::string& homeRelative) const {
        std::string path = drive + "/orvane/" + homeRelative;
        std::replace(path.begin(), path.end(), '\\', '/');
        return ReadFileBytes(path);
    }
    struct Level {
        std::string path;
        int depth = 0;
    };
    // Loads every level of the tree in turn; `visit` sees each one loaded.
    template <typename Visit>
    void ForEachLevel(Visit visit) {
        std::vector<Level> pending = {{"", 0}};
        while (!pending.empty()) {
            Level level = pending.back();
            pending.pop_back();
            state.groupPath = level.path;
            state.groupDepth = level.depth;
            ASSERT_TRUE(LoadLevel()) << "level '" << level.path << "': " << state.fileError;
            visit(level);
            for (int k = 1; k <= state.groupCount; ++k)
                pending.push_back({state.groups[k].dir, level.depth + 1});
        }
    }

    ScriptedHost host;
    std::string drive;
};

TEST_F(SampleHome, MainMenuHasGroupsProgramsAndEmptyFreeAndRecentLists) {
    ASSERT_TRUE(LoadLevel()) << state.fileError;
    EXPECT_EQ(state.homeDir, "C:\\orvane");
    EXPECT_EQ(state.appearance, 0);
    EXPECT_GE(state.groupCount, 2);
    EXPECT_GE(state.programCount, 1);
    for (int k = 1; k <= state.favouriteCount; ++k)
        EXPECT_FALSE(state.favourites[k].location.empty());
    ASSERT_TRUE(ReadFreeDirs()) << state.fileError;
    EXPECT_EQ(state.freeCount, 0);
    ASSERT_TRUE(LoadRecents()) << state.fileError;
    EXPECT_EQ(state.recentCount, 0);
}

TEST_F(SampleHome, GroupDirectoriesAreNamedByDepthAndPositionWithTheirOwnFiles) {
    int deepest = 0;
    ForEachLevel([&](const Level& level) {
        ASSERT_TRUE(ReadFreeDirs()) << level.path << ": " << state.fileError;
        EXPECT_EQ(state.freeCount, 0) << level.path;
        for (int k = 1; k <= state.groupCount; ++k) {
            const GroupEntry& group = state.groups[k];
            EXPECT_EQ(group.dir,
                      level.path + std::to_string(level.depth + 1) + std::to_string(k) + "\\");
            const std::string headers = group.name + "\r\n" + group.dir + "\r\n";
            EXPECT_EQ(HomeFile(group.dir + "dirinfo.cfg").substr(0, headers.size()), headers);
            EXPECT_FALSE(group.comment.empty()) << group.name;
            deepest = std::max(deepest, level.depth + 1);
        }
    });
    EXPECT_GE(deepest, 2);  // the sample shows a group inside a group
}

TEST_F(SampleHome, EveryProgramEntryRunsFromItsStartDirectory) {
    std::vector<ProgramEntry> entries;
    ForEachLevel([&](const Level&) {
        for (int k = 1; k <= state.programCount; ++k) entries.push_back(state.programs[k]);
    });
    ASSERT_GE(entries.size(), 5u);
    int dosPrograms = 0;
    for (const ProgramEntry& entry : entries) {
        // the shortest text field a location is typed into holds 50 characters
        EXPECT_LE(entry.location.size(), 50u) << entry.name;
        ASSERT_TRUE(ChangeDirectory("C:\\orvane"));
        if (!entry.startDir.empty()) {
            ASSERT_TRUE(ChangeDirectory(entry.startDir)) << entry.name;
        }
        // A DOS program waits for a key in the emulator's window: here only
        // its emulator command line is made, and must hold no refusal.
        DosProgramLine dosProgram = ClassifyLocation(entry.location);
        if (dosProgram.isDosProgram) {
            ++dosPrograms;
            DosRun run = PlanDosRun(dosProgram, "/bin/true", state.homeDir + "\\dosbox.conf");
            EXPECT_EQ(run.refusal, "") << entry.name;
            EXPECT_FALSE(run.arguments.empty()) << entry.name;
            continue;
        }
        EXPECT_EQ(RunCommandLine(entry.location), 0) << entry.name << ": " << entry.location;
    }
    EXPECT_GE(dosPrograms, 2);  // the sample shows a DOS program run from the menu
}

TEST_F(SampleHome, TheProgramStartsOnItAndEndsInOrder) {
    const RunResult run = RunOrvane({"--drive", "C=" + drive}, "wait 1\n");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

}  // namespace
