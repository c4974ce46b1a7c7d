// Run by hand: typing to find over a generated menu of 5,000 entries (10
// groups, 120 sub-groups, 4,870 programs with made-up names), in process on
// the headless host. For every key of a few words typed letter by letter,
// and Backspace between them, it measures the launcher's own time (its
// thread's CPU time) to rank the matches and draw the list and the field
// (goal: at most 2 ms a key), and prints the median and the worst.
//
//   find_keys [--rounds N]

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "desktop/find_index.h"
#include "desktop/find_view.h"
#include "display/headless_host.h"
#include "display/machine.h"
#include "display/picture.h"
#include "display/platform.h"
#include "display/text.h"

namespace fs = std::filesystem;

namespace {

// Each syllable must start with a lowercase ASCII letter, because MadeUpName capitalises the first
// one by arithmetic. Changing the table changes the generated names, and with them how many
// entries the typed words match.
const char* const syllables[] = {"ba", "cor", "di",  "fen", "ga", "jeu", "lo",  "mar", "ni",
                                 "or", "pa",  "qui", "ra",  "so", "ta",  "tur", "vil", "zo"};

// Joins words of two to four syllables with single spaces. `words` must be at least 1, since the
// first letter is written without a check for an empty name.
std::string MadeUpName(std::mt19937& random, int words) {
    std::string name;
    for (int w = 0; w < words; ++w) {
        if (w > 0) name += ' ';
        int length = 2 + static_cast<int>(random() % 3);
        for (int s = 0; s < length; ++s) name += syllables[random() % std::size(syllables)];
    }
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// Ends every line with CR LF, the last included. Binary mode keeps those two characters exactly as
// given.
void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
}

// Gives the program part of a menu file: the count, then three lines a program (name, command, an
// empty line). A count of 40 gives 121 lines.
std::vector<std::string> Programs(std::mt19937& random, int count) {
    std::vector<std::string> lines{std::to_string(count)};
    for (int k = 0; k < count; ++k) {
        std::string name = MadeUpName(random, 1 + static_cast<int>(random() % 3));
        lines.insert(lines.end(), {name, "/usr/bin/" + name.substr(0, 6), ""});
    }
    return lines;
}

// 10 groups of 12 sub-groups and 7 programs; each sub-group 40 programs.
int MakeTree(const fs::path& home) {
    // The fixed seed, used with plain remainders rather than a library distribution, builds the
    // same tree on every run, so timings can be compared.
    std::mt19937 random(15);
    int entries = 0;
    std::vector<std::string> main{"C:\\orvane", "10"};
    for (int g = 1; g <= 10; ++g) {
        std::string dir = std::to_string(g) + "\\";
        std::string name = "GROUPE " + std::to_string(g);
        main.insert(main.end(), {name, "", dir});
        fs::create_directories(home / std::to_string(g));
        std::vector<std::string> group{name, dir, "12"};
        for (int s = 1; s <= 12; ++s) {
            // The menu files hold this backslashed form, such as 3\7\, while the directory on disk
            // is built apart as home/3/7. The two must name the same place.
            std::string subDir = dir + std::to_string(s) + "\\";
            std::string subName = MadeUpName(random, 1);
            group.insert(group.end(), {subName, "", subDir});
            fs::path subPath = home / std::to_string(g) / std::to_string(s);
            fs::create_directories(subPath);
            std::vector<std::string> sub{subName, subDir, "0"};
            std::vector<std::string> programs = Programs(random, 40);
            sub.insert(sub.end(), programs.begin(), programs.end());
            WriteLines(subPath / "dirinfo.cfg", sub);
            // The sub-group itself and its 40 programs. A group therefore adds 12 * 41 + 8 = 500
            // entries, and the ten groups 5,000.
            entries += 41;
        }
        std::vector<std::string> programs = Programs(random, 7);
        group.insert(group.end(), programs.begin(), programs.end());
        WriteLines(home / std::to_string(g) / "dirinfo.cfg", group);
        entries += 8;
    }
    // The main menu has no programs of its own: they all sit in the groups and sub-groups.
    main.insert(main.end(), {"0", "0", "0"});
    WriteLines(home / "init.cfg", main);
    return entries;
}

// The launcher's own time: CPU time of this thread, so that other work on
// a busy machine does not count.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 20;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--rounds") rounds = std::atoi(argv[i + 1]);
    }
    // The process id keeps runs made at the same time out of each other's drive.
    fs::path drive = fs::temp_directory_path() / ("orvane-find-bench-" + std::to_string(getpid()));
    fs::path home = drive / "orvane";
    fs::create_directories(home);
    for (const char* file : {"Mainfont.pkf", "Font.dat", "gp2.pkb", "pr2.pkb"}) {
        fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "data" / "home" / file, home / file);
    }
    int entries = MakeTree(home);

    HeadlessHost host({}, 1781517600.0);
    ResetSharedState();
    ResetMachine(&host, drive.string());
    SetGraphicsMode();
    // The font and pictures below are named without a path, so the home must be the current
    // directory before they are loaded.
    ChangeDirectory(state.homeDir);
    std::string cause;
    if (!LoadLargeFont("Mainfont.pkf", cause) || !LoadPicture("gp2.pkb", 5, cause) ||
        !LoadPicture("pr2.pkb", 6, cause)) {
        std::fprintf(stderr, "find_keys: the sample fonts and icons cannot be read\n");
        return 1;
    }

    FindIndex index;
    // The tree is read into the index here and timed apart, so that this cost does not fall on the
    // first key.
    double readStart = ThreadMilliseconds();
    KeepFindIndexCurrent(index);
    double readMs = ThreadMilliseconds() - readStart;

    // The six words have 19 letters; with one Backspace each that makes 25 keys a round, or 500 in
    // the default 20 rounds.
    const std::vector<std::string> words = {"jeu", "ta", "marni", "z", "or pa", "qui"};
    std::vector<double> keys;
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& word : words) {
            std::string typed;
            // One key press: rank the matches for the text so far, then draw the list and the
            // field. The time is taken before the vector of results grows, so that growth is not
            // counted.
            auto key = [&] {
                double start = ThreadMilliseconds();
                std::vector<int> matches =
                    FindMatches(index, typed, state.recents, state.recentCount, 44);
                DrawFindList(index, matches, 1);
                DrawFindField(typed, index, matches, 1);
                keys.push_back(ThreadMilliseconds() - start);
            };
            for (char c : word) {
                typed += c;
                key();
            }
            // Only one letter is taken back, so "jeu" is measured again as "je", and "z" as an
            // empty field. The next word starts from fresh text.
            typed.pop_back();  // a Backspace
            key();
        }
    }
    fs::remove_all(drive);
    std::sort(keys.begin(), keys.end());
    // With 500 sorted keys the median is the one at index 250, the upper of the two middle values.
    double median = keys[keys.size() / 2], worst = keys.back();
    std::printf("find over %zu entries (%d generated), tree read in %.1f ms\n",
                index.entries.size(), entries, readMs);
    std::printf("%zu keys: median %.3f ms, worst %.3f ms (goal: at most 2 ms)\n", keys.size(),
                median, worst);
    // The exit status follows the worst key, not the median: a single key above 2 ms makes the run
    // fail.
    return worst <= 2.0 ? 0 : 1;
}
