/*
 * Runs the menu's loaders and writers against real files in a scratch home and compares both the
 * bytes on disk and the lists in memory. Control goes through the shared state: groupPath picks
 * the level, where empty means init.cfg and "11\" means 11\dirinfo.cfg, and homeDir is the
 * directory these paths hang from. A load fills the lists, a save writes them back, and fileError
 * holds the French message when either one fails. A level has to load before it can be saved,
 * since a refused load also blocks the save of that level's file.
 */
#include "menu/menu_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/shared_state.h"
#include "display/machine.h"
#include "display/platform.h"
#include "file_size_limit.h"
#include "scratch_home.h"
#include "support/scripted_host.h"
#include "support/test_support.h"
#include "widgets/pointer.h"

namespace fs = std::filesystem;

namespace {

// Adds nothing to ScratchHome; it gives these tests their own suite name.
class MenuFiles : public ScratchHome {};

// Everything the loaders may replace, with the list sizes, so that "memory
// unchanged" compares all of it.
std::string MenuMemory() {
    std::string out = state.homeDir + "|" + std::to_string(state.appearance) + "\n";
    // Prints the counter beside the vector's size, because the two are separate fields and a
    // loader could change one without the other. Slot 0 is printed as well, so a list of one entry
    // reads "1/2:||;" and then the entry.
    auto programs = [&out](const char* title, const std::vector<ProgramEntry>& list, int count) {
        out += std::string(title) + std::to_string(count) + "/" + std::to_string(list.size()) + ":";
        for (const ProgramEntry& entry : list)
            out += entry.name + "|" + entry.location + "|" + entry.startDir + ";";
        out += "\n";
    };
    out += "G" + std::to_string(state.groupCount) + "/" + std::to_string(state.groups.size()) + ":";
    for (const GroupEntry& entry : state.groups)
        out += entry.name + "|" + entry.comment + "|" + entry.dir + ";";
    out += "\n";
    programs("P", state.programs, state.programCount);
    programs("F", state.favourites, state.favouriteCount);
    programs("R", state.recents, state.recentCount);
    out +=
        "L" + std::to_string(state.freeCount) + "/" + std::to_string(state.freeDirs.size()) + ":";
    for (const std::string& dir : state.freeDirs) out += dir + ";";
    return out;
}

// Entries start at index 1 in each list and slot 0 stays blank, which makes a vector one longer
// than its counter. homeDir and groupPath are left to the caller.
void SeedMemory() {
    state.groups = {{}, {"SEED", "", "19\\"}};
    state.groupCount = 1;
    state.programs = {{}, {"Seed", "seed.exe", ""}};
    state.programCount = 1;
    state.favourites = {{}, {"Fav", "fav.exe", "C:\\"}};
    state.favouriteCount = 1;
    state.recents = {{}, {"Recent", "r.exe", ""}};
    state.recentCount = 1;
    state.freeDirs = {"", "18\\"};
    state.freeCount = 1;
    state.appearance = 7;
}

// Group names come back in capitals, and program and favourite names with one capital followed by
// small letters: "mICRO EDITOR" becomes "Micro editor". Byte \x82 passes through unchanged, while
// group comments and commands keep their case. The literals are split after \x82 because a
// following c or C would be read as another hex digit.
TEST_F(MenuFiles, MainMenuLoadsWithTheNameRules) {
    Put("init.cfg",
        "C:\\orvane\r\n"
        "2\r\njeux\r\nde tout\r\n11\\\r\n\x82"
        "cole\r\n\r\n12\\\r\n"
        "1\r\nmICRO EDITOR\r\nC:\\ME\\ME.EXE /x\r\nC:\\ME\r\n"
        "1\r\n\x82"
        "COLE\r\necole.bat\r\n\r\n"
        "1\r\n");
    // Emptied first so that the name found afterwards must have been set by this load.
    state.loadingFile.clear();
    ASSERT_TRUE(LoadLevel()) << state.fileError;
    EXPECT_EQ(state.loadingFile, "Init.cfg");
    EXPECT_EQ(MenuMemory(),
              "C:\\orvane|1\n"
              "G2/3:||;JEUX|de tout|11\\;\x82"
              "COLE||12\\;\n"
              "P1/2:||;Micro editor|C:\\ME\\ME.EXE /x|C:\\ME;\n"
              "F1/2:||;\x82"
              "cole|ecole.bat|;\n"
              "R0/1:||;\n"
              "L0/1:;");
}

// In a group's file the first two lines are kept as headers, commas included, whereas entry names
// go through the name rules: "sport, action" is written back as "SPORT, ACTION".
TEST_F(MenuFiles, LevelFilesLoadAndRewriteInTheirFormat) {
    struct Case {
        const char* groupPath;
        const char* file;
        const char* bytes;
        const char* rewritten;
    } cases[] = {
        {"", "init.cfg", "C:\\orvane\r\n0\r\n0\r\n0\r\n0\r\n",
         "C:\\orvane\r\n0\r\n0\r\n0\r\n0\r\n"},
        // bare LF lines and a missing last line end come back as CR LF
        {"", "init.cfg", "C:\\orvane\n0\n1\nnotes\nn.exe\n\n0\n1",
         "C:\\orvane\r\n0\r\n1\r\nNotes\r\nn.exe\r\n\r\n0\r\n1\r\n"},
        // a new group's file: the third 0 is never read and the rewrite drops it
        {"11\\", "11\\dirinfo.cfg", "JEUX\r\n11\\\r\n0\r\n0\r\n0\r\n",
         "JEUX\r\n11\\\r\n0\r\n0\r\n"},
        // a comma in the name keeps the whole header line
        {"11\\", "11\\dirinfo.cfg",
         "JEUX, DIVERS\r\n11\\\r\n1\r\nsport, action\r\n\r\n11\\21\\\r\n0\r\n",
         "JEUX, DIVERS\r\n11\\\r\n1\r\nSPORT, ACTION\r\n\r\n11\\21\\\r\n0\r\n"},
        {"11\\21\\", "11\\21\\dirinfo.cfg",
         "A\r\nB\r\n0\r\n1\r\nX\r\nx.com\r\nC:\\X\r\nignored\r\n",
         "A\r\nB\r\n0\r\n1\r\nX\r\nx.com\r\nC:\\X\r\n"},
    };
    for (const Case& c : cases) {
        // The path decides which file LoadLevel and SaveLevel use, so it has to agree with the
        // file put down on the next line.
        state.groupPath = c.groupPath;
        Put(c.file, c.bytes);
        ASSERT_TRUE(LoadLevel()) << c.bytes << state.fileError;
        ASSERT_TRUE(SaveLevel()) << c.bytes << state.fileError;
        EXPECT_EQ(Get(c.file), c.rewritten) << c.bytes;
        // The rewritten file has to be acceptable to the loader too, not merely equal to the
        // expected bytes.
        ASSERT_TRUE(LoadLevel()) << c.rewritten << state.fileError;
    }
}

// Names go out just as memory holds them, and slot 0 is skipped: three program slots with a
// counter of 2 give the line "2" and two entries.
TEST_F(MenuFiles, WritersWriteMemoryExactly) {
    state.homeDir = "C:\\orvane";
    state.groups = {{}, {"JEUX", "TOUS", "11\\"}};
    state.groupCount = 1;
    state.programs = {{}, {"Notes", "C:\\N\\N.EXE", "C:\\N"}, {"Calc", "calc.com", ""}};
    state.programCount = 2;
    state.favourites = {{}, {"Notes", "C:\\N\\N.EXE", "C:\\N"}};
    state.favouriteCount = 1;
    state.appearance = 1;
    ASSERT_TRUE(SaveMainMenu()) << state.fileError;
    EXPECT_EQ(Get("init.cfg"),
              "C:\\orvane\r\n1\r\nJEUX\r\nTOUS\r\n11\\\r\n2\r\nNotes\r\nC:\\N\\N.EXE\r\nC:\\N\r\n"
              "Calc\r\ncalc.com\r\n\r\n1\r\nNotes\r\nC:\\N\\N.EXE\r\nC:\\N\r\n1\r\n");

    fs::create_directories(HostPath("11"));
    // Takes the lists in memory as a value; the two headers are set by hand and become the file's
    // first two lines. A group's file ends after its programs, so the favourites and the
    // appearance held in memory do not appear in it.
    LevelContents group = HeldLevel();
    group.header1 = "JEUX, DIVERS";
    group.header2 = "11\\";
    ASSERT_EQ(WriteLevel("11\\", group), "");
    EXPECT_EQ(
        Get("11\\dirinfo.cfg"),
        "JEUX, "
        "DIVERS\r\n11\\\r\n1\r\nJEUX\r\nTOUS\r\n11\\\r\n2\r\nNotes\r\nC:\\N\\N.EXE\r\nC:\\N\r\n"
        "Calc\r\ncalc.com\r\n\r\n");

    state.recents = state.programs;
    // Has to follow the list: three slots, of which slot 0 is blank, make a counter of 2.
    state.recentCount = 2;
    ASSERT_TRUE(SaveRecents()) << state.fileError;
    EXPECT_EQ(Get("Recent.cfg"), "2\r\nNotes\r\nC:\\N\\N.EXE\r\nC:\\N\r\nCalc\r\ncalc.com\r\n\r\n");
}

TEST_F(MenuFiles, SaveMainMenuInAGroupWritesNothing) {
    Put("init.cfg", "C:\\orvane\r\n0\r\n0\r\n0\r\n0\r\n");
    state.groupPath = "11\\";
    state.groupDepth = 1;
    SeedMemory();
    EXPECT_TRUE(SaveMainMenu());
    EXPECT_EQ(Get("init.cfg"), "C:\\orvane\r\n0\r\n0\r\n0\r\n0\r\n");
}

TEST_F(MenuFiles, RecentsAndFreeDirsLoad) {
    Put("Recent.cfg", "2\r\nNOTES\r\nn.exe\r\nC:\\\r\nmICRO EDITOR\r\nme.exe\r\n\r\n");
    Put("Libre.mnu", "2\r\n  12\\\r\n\"14\\\"\r\n");
    Put("11\\Libre.mnu", "1\r\n11\\23\\\r\n");
    ASSERT_TRUE(LoadRecents()) << state.fileError;
    EXPECT_EQ(state.loadingFile, "Recent.cfg");
    ASSERT_TRUE(ReadFreeDirs()) << state.fileError;
    EXPECT_EQ(state.loadingFile, "Libre.mnu");
    EXPECT_EQ(MenuMemory(),
              "C:\\orvane|0\nG0/1:||;\nP0/1:||;\nF0/1:||;\n"
              "R2/3:||;Notes|n.exe|C:\\;Micro editor|me.exe|;\n"
              "L2/3:;12\\;14\\;");
    // The group has its own Libre.mnu, and its list replaces the earlier one instead of adding to
    // it: the counter goes from 2 to 1.
    state.groupPath = "11\\";
    ASSERT_TRUE(ReadFreeDirs()) << state.fileError;
    EXPECT_EQ(state.freeCount, 1);
    EXPECT_EQ(state.freeDirs, (std::vector<std::string>{"", "11\\23\\"}));
}

// Selects which of the three load functions a row of the table below runs.
enum class Loader { level, freeDirs, recents };

// Each refusal names its cause and the file, leaves memory as it was and the
// file as it was, and the level is not written back from the stale lists.
TEST_F(MenuFiles, DamagedFilesAreRefusedAndLeftAlone) {
    std::string fortyFive = "C:\\orvane\r\n1\r\nG\r\n\r\n11\\\r\n44\r\n";
    struct Case {
        Loader loader;
        const char* groupPath;
        const char* file;
        std::string bytes;  // "-" : no file
        const char* cause;
    } cases[] = {
        {Loader::level, "", "init.cfg", "-", "fichier introuvable"},
        {Loader::level, "", "init.cfg", "", "fin de fichier inattendue, ligne 1"},
        {Loader::level, "", "init.cfg", "C:\\orvane\r\ndeux\r\n", "nombre attendu, ligne 2"},
        {Loader::level, "", "init.cfg", "C:\\orvane\r\n45\r\n",
         "trop d'entr\x82"
         "es (45, au plus 44), ligne 2"},
        {Loader::level, "", "init.cfg", fortyFive,
         "trop d'entr\x82"
         "es (45, au plus 44), ligne 6"},
        {Loader::level, "", "init.cfg", "C:\\orvane\r\n-1\r\n", "nombre n\x82gatif (-1), ligne 2"},
        {Loader::level, "", "init.cfg", "C:\\orvane\r\n1\r\nJEUX\r\n",
         "fin de fichier inattendue, ligne 4"},
        {Loader::level, "", "init.cfg", "C:\\orvane\r\n0\r\n0\r\n31\r\n",
         "trop d'entr\x82"
         "es (31, au plus 30), ligne 4"},
        {Loader::level, "", "init.cfg", "C:\\orvane\r\n0\r\n0\r\n0\r\n",
         "fin de fichier inattendue, ligne 5"},
        {Loader::level, "", "init.cfg", "  \r\n0\r\n0\r\n0\r\n0\r\n",
         "r\x82pertoire principal manquant, ligne 1"},
        {Loader::level, "11\\", "11\\dirinfo.cfg", "-", "fichier introuvable"},
        {Loader::level, "11\\", "11\\dirinfo.cfg", "JEUX\r\n",
         "fin de fichier inattendue, ligne 2"},
        {Loader::level, "11\\", "11\\dirinfo.cfg", "JEUX\r\n11\\\r\n2\r\nA\r\n\r\n11\\21\\\r\n",
         "fin de fichier inattendue, ligne 7"},
        {Loader::level, "11\\", "11\\dirinfo.cfg", "JEUX\r\n11\\\r\n0\r\n3 x\r\n",
         "nombre attendu, ligne 4"},
        {Loader::freeDirs, "", "Libre.mnu", "-", "fichier introuvable"},
        {Loader::freeDirs, "", "Libre.mnu", "2\r\n12\\\r\n", "fin de fichier inattendue, ligne 3"},
        {Loader::freeDirs, "11\\", "11\\Libre.mnu", "un\r\n", "nombre attendu, ligne 1"},
        {Loader::recents, "", "Recent.cfg", "31\r\n",
         "trop d'entr\x82"
         "es (31, au plus 30), ligne 1"},
        {Loader::recents, "", "Recent.cfg", "1\r\nA\r\nB\r\n",
         "fin de fichier inattendue, ligne 4"},
    };
    // The reported line is the one where reading stopped. With the home, "1" and "JEUX" as the
    // whole file, the group's comment is due next, hence "ligne 4".
    for (const Case& c : cases) {
        SeedMemory();
        state.groupPath = c.groupPath;
        bool present = c.bytes != "-";
        // Clears what the previous row left, otherwise a row without a file would find the one put
        // down before it.
        fs::remove_all(drive + "/orvane");
        fs::create_directories(drive + "/orvane");
        if (present) Put(c.file, c.bytes);
        // Taken after seeding and before the load, so that even a partly filled list would show as
        // a difference.
        std::string before = MenuMemory();
        std::function<bool()> load = c.loader == Loader::level      ? LoadLevel
                                     : c.loader == Loader::freeDirs ? ReadFreeDirs
                                                                    : LoadRecents;
        EXPECT_FALSE(load()) << c.bytes;
        std::string dosPath = "C:\\orvane\\" + std::string(c.file);
        EXPECT_EQ(state.fileError, std::string(c.cause) + ": " + dosPath) << c.bytes;
        EXPECT_EQ(MenuMemory(), before) << c.bytes;
        // The seeded lists are still in memory after the refusal, and saving them would overwrite
        // the file that could not be read.
        if (c.loader == Loader::level) {
            EXPECT_FALSE(SaveLevel()) << c.bytes;
        }
        // Also catches a refused load or save that creates the file where there was none.
        EXPECT_EQ(fs::exists(HostPath(c.file)), present) << c.bytes;
        if (present) {
            EXPECT_EQ(Get(c.file), c.bytes);
        }
    }
}

// The block belongs to the level that failed, not to saving as a whole: back at the top level,
// init.cfg can be written again.
TEST_F(MenuFiles, AFailedLevelBlocksOnlyItsOwnFile) {
    std::string mainMenu = "C:\\orvane\r\n1\r\nJEUX\r\n\r\n11\\\r\n0\r\n0\r\n0\r\n";
    std::string damaged = "JEUX\r\n11\\\r\nbad\r\n";
    Put("init.cfg", mainMenu);
    Put("11\\dirinfo.cfg", damaged);
    ASSERT_TRUE(LoadLevel());
    state.groupPath = "11\\";
    state.groupDepth = 1;
    EXPECT_FALSE(LoadLevel());
    // the main menu's lists are still in memory: they must not land in the group's file
    EXPECT_FALSE(SaveLevelAs(HeldLevel()));
    EXPECT_EQ(state.fileError,
              "menu non charg\x82, fichier laiss\x82 tel quel: C:\\orvane\\11\\dirinfo.cfg");
    EXPECT_EQ(Get("11\\dirinfo.cfg"), damaged);
    state.groupPath.clear();
    state.groupDepth = 0;
    // The failed group load left the main menu's lists alone, so this save reproduces the same
    // bytes.
    EXPECT_TRUE(SaveMainMenu()) << state.fileError;
    EXPECT_EQ(Get("init.cfg"), mainMenu);
}

TEST_F(MenuFiles, UntrustedGroupPathsNeverReachTheDisk) {
    const char* paths[] = {"..\\",     "C:\\", "\\11\\", "11",      "1a\\",
                           "11\\..\\", "\\",   "11\\\\", "..\\..\\"};
    // A well-formed group file one level above the home: "..\" would resolve to it, and without
    // the refusal the load would find something valid to read.
    std::string rootGroup = "ROOT\r\nX\r\n0\r\n0\r\n";
    WriteFileBytes(drive + "/dirinfo.cfg", rootGroup);
    WriteFileBytes(drive + "/Libre.mnu", "0\r\n");
    for (const char* path : paths) {
        SeedMemory();
        state.groupPath = path;
        state.groupDepth = 1;
        std::string before = MenuMemory();
        EXPECT_FALSE(LoadLevel()) << path;
        EXPECT_EQ(state.fileError, std::string("r\x82pertoire de groupe refus\x82: ") + path);
        EXPECT_FALSE(ReadFreeDirs()) << path;
        // WriteLevel takes its path as an argument instead of from the state, so it has to refuse
        // by itself.
        EXPECT_EQ(WriteLevel(path, HeldLevel()),
                  std::string("r\x82pertoire de groupe refus\x82: ") + path);
        EXPECT_FALSE(SaveLevel()) << path;
        EXPECT_EQ(MenuMemory(), before) << path;
    }
    EXPECT_EQ(ReadFileBytes(drive + "/dirinfo.cfg"), rootGroup);
    EXPECT_EQ(ReadFileBytes(drive + "/Libre.mnu"), "0\r\n");
    // Nothing may be created in the home either, not even a directory named after a refused path.
    EXPECT_TRUE(fs::is_empty(drive + "/orvane"));
}

// Lists the loader would refuse are not written either.
TEST_F(MenuFiles, WritersRefuseListsTheFilesCannotHold) {
    // Each row upsets the seeded lists in one way. 44 groups and the one seeded program make 45.
    // The 31 favourites need 32 slots because slot 0 is blank. A program counter of 2 with two
    // slots points at index 2, past the end.
    struct Case {
        const char* label;
        std::function<void()> spoil;
        std::function<bool()> save;
        const char* file;
        const char* cause;
    } cases[] = {
        {"45 entries",
         [] {
             state.groups.resize(45);
             state.groupCount = 44;
         },
         SaveMainMenu, "init.cfg",
         "trop d'entr\x82"
         "es (45, au plus 44)"},
        {"31 favourites",
         [] {
             state.favourites.resize(32);
             state.favouriteCount = 31;
         },
         SaveMainMenu, "init.cfg",
         "trop d'entr\x82"
         "es (31, au plus 30)"},
        {"counter past the list", [] { state.programCount = 2; }, SaveMainMenu, "init.cfg",
         "liste incoh\x82rente"},
        {"31 recents",
         [] {
             state.recents.resize(32);
             state.recentCount = 31;
         },
         SaveRecents, "Recent.cfg",
         "trop d'entr\x82"
         "es (31, au plus 30)"},
    };
    for (const Case& c : cases) {
        // Has to come before spoil, which changes only some of the fields and relies on the rest,
        // such as the single seeded program.
        SeedMemory();
        Put(c.file, "old\r\n");
        c.spoil();
        EXPECT_FALSE(c.save()) << c.label;
        EXPECT_EQ(state.fileError, std::string(c.cause) + ": C:\\orvane\\" + c.file) << c.label;
        EXPECT_EQ(Get(c.file), "old\r\n") << c.label;
    }
}

// A file size limit makes the new file's write fail part-way, for root too.
TEST_F(MenuFiles, AWriteThatFailsHalfWayKeepsTheOldFile) {
    SeedMemory();
    // Twenty entries and the seeded one make 21, below both list limits, so the size of the file
    // is what makes the save fail. Each added entry takes at least 54 bytes, so the second one
    // already passes the 100-byte limit.
    for (int k = 0; k < 20; ++k) {
        state.programs.push_back(
            {"Program with a long name " + std::to_string(k), "C:\\A\\LONG\\PATH.EXE", "C:\\A"});
        state.recents.push_back(state.programs.back());
    }
    state.programCount = 21;
    state.recentCount = 21;
    Put("init.cfg", "C:\\orvane\r\n0\r\n0\r\n0\r\n0\r\n");
    Put("Recent.cfg", "0\r\n");
    struct Case {
        std::function<bool()> save;
        const char* file;
    } cases[] = {{SaveMainMenu, "init.cfg"}, {SaveRecents, "Recent.cfg"}};
    for (const Case& c : cases) {
        std::string old = Get(c.file);
        bool written = WithFileSizeLimit(100, c.save);
        EXPECT_FALSE(written) << c.file;
        EXPECT_EQ(state.fileError, std::string("\x82"
                                               "criture impossible: C:\\orvane\\") +
                                       c.file);
        // The old bytes must survive whole, which rules out emptying or overwriting the file
        // before the new contents are complete.
        EXPECT_EQ(Get(c.file), old) << c.file;
    }
}

// Loading init.cfg from C:\orvane sets homeDir to its first line, and later reads and writes
// follow it. Libre.mnu and Recent.cfg are put under C:\autre alone, so finding them shows that the
// move took effect.
TEST_F(MenuFiles, TheFirstLineOfInitCfgMovesTheHome) {
    Put("init.cfg", "C:\\autre\r\n0\r\n0\r\n0\r\n0\r\n");
    WriteFileBytes(drive + "/autre/Libre.mnu", "1\r\n13\\\r\n");
    WriteFileBytes(drive + "/autre/Recent.cfg", "1\r\nAILLEURS\r\na.exe\r\n\r\n");
    ASSERT_TRUE(LoadLevel()) << state.fileError;
    EXPECT_EQ(state.homeDir, "C:\\autre");
    ASSERT_TRUE(ReadFreeDirs()) << state.fileError;
    EXPECT_EQ(state.freeDirs, (std::vector<std::string>{"", "13\\"}));
    ASSERT_TRUE(LoadRecents()) << state.fileError;
    EXPECT_EQ(state.recents[1].name, "Ailleurs");
    // From here the two init.cfg files differ in their last line, 1 in C:\autre and 0 in
    // C:\orvane, which tells the later loads apart.
    state.appearance = 1;
    ASSERT_TRUE(SaveMainMenu()) << state.fileError;
    EXPECT_EQ(ReadFileBytes(drive + "/autre/init.cfg"), "C:\\autre\r\n0\r\n0\r\n0\r\n1\r\n");
    EXPECT_EQ(Get("init.cfg"), "C:\\autre\r\n0\r\n0\r\n0\r\n0\r\n");
    ASSERT_TRUE(LoadLevel()) << state.fileError;  // now from C:\autre
    EXPECT_EQ(state.appearance, 1);

    ResetSharedState();  // the next start-up looks in C:\orvane again
    ASSERT_TRUE(LoadLevel()) << state.fileError;
    EXPECT_EQ(state.appearance, 0);
}

TEST_F(MenuFiles, TheArrowIsBackAfterALevelIsWritten) {
    SetPointerShape(1);
    // Copies the masks of shape 1 as the reference for what each save must leave behind.
    auto arrow = Pc().mouse;
    // WriteLevel returns an error text, empty on success, so the second row turns it into a bool
    // to match SaveMainMenu.
    struct Case {
        const char* groupPath;
        std::function<bool()> save;
    } cases[] = {{"", SaveMainMenu},
                 {"11\\", [] { return WriteLevel("11\\", HeldLevel()).empty(); }}};
    for (const Case& c : cases) {
        state.groupPath = c.groupPath;
        fs::create_directories(HostPath(c.groupPath));
        // Set again in each round, so that the arrow restored by the previous save is not what
        // gets compared.
        SetPointerShape(0);
        ASSERT_TRUE(c.save()) << state.fileError;
        EXPECT_EQ(Pc().mouse.pointerMask, arrow.pointerMask) << c.groupPath;
        EXPECT_EQ(Pc().mouse.screenMask, arrow.screenMask) << c.groupPath;
    }
}

}  // namespace

namespace {

// Another level is read and written as a value: the lists in memory, the
// current path and its load state stay as they were.
TEST_F(MenuFiles, AnyLevelIsReadAndWrittenWithoutTouchingTheCurrentOne) {
    Put("11\\dirinfo.cfg",
        "JEUX\r\n11\\\r\n1\r\nCARTES\r\n\r\n11\\21\\\r\n1\r\nDame\r\nd.exe\r\n\r\n");
    SeedMemory();
    const std::string before = MenuMemory();
    LevelContents group;
    ASSERT_EQ(ReadLevel("11\\", group), "");
    EXPECT_EQ(MenuMemory(), before);
    EXPECT_TRUE(state.groupPath.empty());
    EXPECT_EQ(group.header1, "JEUX");
    // Two slots for one entry: the blank slot 0 is present in a level read as a value too.
    ASSERT_EQ(group.groups.size(), 2u);
    EXPECT_EQ(group.groups[1].dir, "11\\21\\");
    ASSERT_EQ(group.programs.size(), 2u);
    EXPECT_EQ(group.programs[1].name, "Dame");

    group.header1 = "LOISIRS";
    // Leaves slot 0 alone in the list. No counter is adjusted, and the file still gets "0" as its
    // program count, so the count follows the list's size.
    group.programs.pop_back();
    ASSERT_EQ(WriteLevel("11\\", group), "");
    EXPECT_EQ(Get("11\\dirinfo.cfg"), "LOISIRS\r\n11\\\r\n1\r\nCARTES\r\n\r\n11\\21\\\r\n0\r\n");
    EXPECT_EQ(MenuMemory(), before);

    // Starts as a filled copy, so a read that cleared its target before failing would be noticed.
    LevelContents missing = group;
    EXPECT_EQ(ReadLevel("12\\", missing), "fichier introuvable: C:\\orvane\\12\\dirinfo.cfg");
    EXPECT_EQ(missing.header1, "LOISIRS") << "a failed read leaves the contents as they were";
}

}  // namespace
