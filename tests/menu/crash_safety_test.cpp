// Every file-changing call of eight menu changes, failed in turn (EIO, a
// full disk) or cut short by the process being killed just before or just
// after it; each run is followed by a restart. The home must then be the old
// one or the new one whole, with no stray file, and must still take a new
// group; a failure that the program saw must have shown a box.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "support/main_screen_script.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

using Tree = std::map<std::string, std::string>;  // path in the drive: bytes, or "<dir>"

Tree ReadTree(const std::string& drive) {
    Tree tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(drive)) {
        std::string path = fs::relative(entry.path(), drive).string();
        tree[path] = entry.is_directory() ? "<dir>" : ReadFileBytes(entry.path().string());
    }
    return tree;
}

// The paths where `tree` differs from `wanted`.
std::string Differences(const Tree& tree, const Tree& wanted) {
    std::string paths;
    for (const auto& [path, bytes] : tree) {
        auto found = wanted.find(path);
        if (found == wanted.end() || found->second != bytes) paths += " " + path;
    }
    for (const auto& [path, bytes] : wanted) {
        if (!tree.count(path)) paths += " -" + path;
    }
    return paths;
}

std::string NewGroup(const std::string& name) {
    return "click 19 177\nwait 1\nkey " + name + "\nkey <Enter>\nkey divers\nkey <Enter>\nwait 1\n";
}

struct Change {
    const char* name;
    std::string steps;  // on the sample home: OUTILS, JEUX, SYSTEME, two programs
};

const Change changes[] = {
    {"NewGroup", NewGroup("nouveau")},
    {"NewProgram",
     "click 41 177\nwait 1\nmove 600 10\nkey calculette\nkey <Enter>\nwait 0.5\n"
     "key C:\\CALC.EXE\nkey <Enter>\nwait 0.5\nkey <Enter>\nwait 1\n"},
    {"EditProgram", ItemMenuChoice(4, 1) +
                        "key <Backspace>s\nkey <Enter>\nwait 0.5\nkey <Enter>\nwait 0.5\n"
                        "key <Enter>\nwait 1\n"},
    {"Favourite", ItemMenuChoice(5, 3) + "wait 1\n"},
    {"LaunchWritesRecents", "click 200 76\nwait 2\nkey x\nwait 1\n"},
    {"RenameGroup", ItemMenuChoice(2, 1) +
                        "key <Backspace><Backspace><Backspace><Backspace>loisirs\n"
                        "key <Enter>\nwait 0.3\nkey <Enter>\nwait 1\n"},
    {"DeleteGroup", ItemMenuChoice(2, 2) + "key o\nwait 1\n"},
    {"DeleteProgram", ItemMenuChoice(5, 2) + "key o\nwait 1\n"},
};

// Options, "Importer les applications", oui: the main menu gets APPLICATIONS,
// which gets a group a category.
const Change imports[] = {
    {"ImportApplications",
     "key <Tab><Tab><Tab><Enter><Down><Down><Enter>\nwait 0.3\nkey o\nwait 1\n"},
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

// Where the change is made: the main menu, or the group SYSTEME (two
// sub-groups and three programs, so that the same items are groups and
// programs there too).
struct Level {
    const char* name;
    std::string enter;
    std::string file;  // the level's own file in the home
};

const Level levels[] = {
    {"MainMenu", "", "init.cfg"},
    {"SubGroup", "click 200 56\nwait 1\n", "13/dirinfo.cfg"},
};

void PrintTo(const Level& level, std::ostream* out) { *out << level.name; }

const char* const faults[] = {"eio", "enospc", "kill-before", "kill-after"};

// An "Erreur" box is centred, its title bar red (colour 4) across the middle.
bool ErrorBoxShown(const std::string& shot) {
    if (!fs::exists(shot)) return false;
    PngImage image = ReadPng(shot);
    int red = 0;
    for (int y = 120; y < 300 && image.width == 640; ++y) red += image.at(320, y) == 4;
    return red >= 8;
}

class CrashSafety : public ::testing::TestWithParam<std::tuple<Level, Change>> {
protected:
    void SetUp() override {
        drive = fs::canonical(MakeScratchDir("drive")).string();
        work = MakeScratchDir("work");
        std::string apps = work + "/data/applications";
        fs::create_directories(apps);
        WriteFileBytes(apps + "/texte.desktop",
                       "[Desktop Entry]\nType=Application\nName=Texte\nExec=true\n"
                       "Categories=Utility;\n");
        WriteFileBytes(apps + "/dames.desktop",
                       "[Desktop Entry]\nType=Application\nName=Dames\nExec=true\n"
                       "Categories=Game;\n");
    }

    void FreshHome() {
        fs::remove_all(drive);
        fs::create_directories(drive);
        fs::copy(fs::path(ORVANE_SOURCE_DIR) / "data" / "home", drive + "/orvane",
                 fs::copy_options::recursive);
    }

    RunResult RunWithFault(const std::string& fault, int at, const std::string& log = "") {
        fs::remove(shot);
        std::vector<std::string> environment = {
            "LD_PRELOAD=" ORVANE_FAULT_SHIM, "ORVANE_FAULT_DIR=" + drive, "ORVANE_FAULT=" + fault,
            "ORVANE_FAULT_AT=" + std::to_string(at),
            // A sanitized build wants its runtime first; the shim comes first.
            "ASAN_OPTIONS=verify_asan_link_order=0",
            // The import reads only the entries above.
            "XDG_DATA_HOME=" + work + "/data", "XDG_DATA_DIRS=" + work + "/none"};
        if (!log.empty()) environment.push_back("ORVANE_FAULT_LOG=" + log);
        return RunOrvane({"--drive", "C=" + drive},
                         "wait 2\n" + level().enter + change().steps + "shot " + shot, environment);
    }

    int CountCalls() {
        std::string log = work + "/calls.log";
        fs::remove(log);
        RunResult run = RunWithFault("none", 0, log);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_FALSE(ErrorBoxShown(shot));
        std::string calls = ReadFileBytes(log);
        return int(std::count(calls.begin(), calls.end(), '\n'));
    }

    const Level& level() const { return std::get<0>(GetParam()); }
    const Change& change() const { return std::get<1>(GetParam()); }

    // A group can still be made at the level after whatever happened.
    void ExpectNewGroupMade(const std::string& point) {
        RunResult run =
            RunOrvane({"--drive", "C=" + drive}, "wait 2\n" + level().enter + NewGroup("encore"));
        ASSERT_EQ(run.status, 0) << point << run.err;
        std::string menu = ReadFileBytes(drive + "/orvane/" + level().file);
        const std::string block = "\r\nENCORE\r\nDIVERS\r\n";
        size_t at = menu.find(block);
        ASSERT_NE(at, std::string::npos) << point << menu;
        at += block.size();
        std::string dir = menu.substr(at, menu.find("\r\n", at) - at);
        ASSERT_FALSE(dir.empty()) << point << menu;
        dir.pop_back();
        std::replace(dir.begin(), dir.end(), '\\', '/');
        EXPECT_EQ(ReadFileBytes(drive + "/orvane/" + dir + "/dirinfo.cfg").substr(0, 8),
                  "ENCORE\r\n")
            << point;
    }

    std::string drive, work;
    std::string shot = "";
};

TEST_P(CrashSafety, EveryFaultLeavesTheOldHomeOrTheNewOne) {
    shot = work + "/shot.png";
    FreshHome();
    const Tree before = ReadTree(drive);
    int calls = CountCalls();
    const Tree after = ReadTree(drive);
    ASSERT_TRUE(before != after) << "the change changed nothing";
    ASSERT_GT(calls, 0);

    for (const char* fault : faults) {
        bool killed = std::string(fault).rfind("kill", 0) == 0;
        for (int at = 1; at <= calls; ++at) {
            std::string point = std::string(fault) + " at call " + std::to_string(at) + ": ";
            FreshHome();
            RunResult run = RunWithFault(fault, at);
            if (killed) {
                EXPECT_EQ(run.status, 128 + 9) << point;
            } else {
                EXPECT_EQ(run.status, 0) << point << run.err;
                EXPECT_TRUE(ErrorBoxShown(shot)) << point << "no box";
            }
            RunResult restart = RunOrvane({"--drive", "C=" + drive}, "wait 1\n");
            ASSERT_EQ(restart.status, 0) << point << restart.out;
            Tree now = ReadTree(drive);
            EXPECT_TRUE(now == before || now == after)
                << point << "differs from the old home at" << Differences(now, before)
                << "; from the new one at" << Differences(now, after);
            ExpectNewGroupMade(point);
        }
    }
}

std::string LevelAndChange(const ::testing::TestParamInfo<std::tuple<Level, Change>>& info) {
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(EightChanges, CrashSafety,
                         ::testing::Combine(::testing::ValuesIn(levels),
                                            ::testing::ValuesIn(changes)),
                         LevelAndChange);

// The import always writes from the main menu down, wherever it is asked for.
INSTANTIATE_TEST_SUITE_P(Import, CrashSafety,
                         ::testing::Combine(::testing::Values(levels[0]),
                                            ::testing::ValuesIn(imports)),
                         LevelAndChange);

}  // namespace
