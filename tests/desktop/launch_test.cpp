// Launching: the recent-list rule and Recent.cfg, the text screen after the
// program with R to run it again, the start directory, and a launch from
// the item list of the whole program.

#include "desktop/launch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/recent_list.h"
#include "desktop_fixture.h"
#include "support/case_name.h"

namespace fs = std::filesystem;

namespace {

// The list starts with one blank entry, as {1} gives a size here, so real entries count from 1:
// RecentList(3) has four elements and "Prog 3" at index 3.
std::vector<ProgramEntry> RecentList(int count) {
    std::vector<ProgramEntry> recents{1};
    for (int j = 1; j <= count; ++j) {
        recents.push_back({"Prog " + std::to_string(j), "prog" + std::to_string(j), ""});
    }
    return recents;
}

// The launched entry is recorded into a list of countBefore entries. `changed` is the answer
// expected from RecordRecent, the one that decides whether Recent.cfg has to be rewritten.
struct RecentCase {
    const char* what;
    int countBefore;
    ProgramEntry launched;
    bool changed;
    int countAfter;
    int placedAt;  // where the launched entry stands afterwards
};

class RecentRule : public ::testing::TestWithParam<RecentCase> {};

TEST_P(RecentRule, AppendsOnceOrReplacesTheLast) {
    const RecentCase& c = GetParam();
    std::vector<ProgramEntry> recents = RecentList(c.countBefore);
    const std::vector<ProgramEntry> before = recents;
    int count = c.countBefore;
    EXPECT_EQ(RecordRecent(recents, count, c.launched), c.changed) << c.what;
    ASSERT_EQ(count, c.countAfter) << c.what;
    ASSERT_EQ(recents.size(), size_t(count) + 1) << c.what;
    EXPECT_EQ(recents[c.placedAt].name, c.launched.name) << c.what;
    EXPECT_EQ(recents[c.placedAt].location, c.launched.location) << c.what;
    // Entries that were there before must stay as they were. The loop stops at 29 because a full
    // list gives up its 30th entry: with 30 entries before, j runs from 1 to 29. The launched
    // entry's own place was checked above.
    for (int j = 1; j < std::min(c.countBefore + 1, 30); ++j) {
        if (j == c.placedAt) continue;
        EXPECT_EQ(recents[j].location, before[j].location) << c.what << ", entry " << j;
    }
}

// An entry counts as already there when both name and location match exactly; the start directory
// plays no part, as the second case differs only in it. With three entries, "Prog 2" with another
// location therefore becomes the 4th. At 30 the count stays and the last place is overwritten.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentRule,
    ::testing::Values(
        RecentCase{"into an empty list", 0, {"Neuf", "neuf", "C:\\"}, true, 1, 1},
        RecentCase{"already there", 3, {"Prog 2", "prog2", "C:\\AUTRE"}, false, 3, 2},
        RecentCase{"same name, other location", 3, {"Prog 2", "autre", ""}, true, 4, 4},
        RecentCase{"same location, other name", 3, {"Autre", "prog2", ""}, true, 4, 4},
        RecentCase{"names compared exactly", 3, {"PROG 2", "prog2", ""}, true, 4, 4},
        RecentCase{"the 30th place taken", 29, {"Neuf", "neuf", ""}, true, 30, 30},
        RecentCase{"a full list replaces the 30th", 30, {"Neuf", "neuf", ""}, true, 30, 30},
        RecentCase{
            "a full list keeps an entry it has", 30, {"Prog 30", "prog30", ""}, false, 30, 30}),
    [](const auto& info) { return CaseName(info.param.what, info.index); });

// LaunchProgram and LaunchProgramEntry in-process; the command line really
// runs through the shell.
class LaunchTest : public DesktopTest {
protected:
    // The entries are numbered from 1 in this order. C:\JEUX is created on the drive and
    // C:\NULLEPART is deliberately not, so entry 3 has a start directory that cannot be found.
    // Compte and Perdu append a line to runs.txt in whatever directory they run in, which shows
    // both where and how often.
    void SetUp() override {
        drive = MakeDesktopDrive("drive", {},
                                 {
                                     {"Compte", "echo run >> runs.txt", "C:\\JEUX"},
                                     {"Ici", "pwd > where.txt", ""},
                                     {"Perdu", "echo run >> runs.txt", "C:\\NULLEPART"},
                                     {"Sortie", "echo Bonjour de loin", ""},
                                 });
        fs::create_directories(drive + "/JEUX");
        host.idleLimit = 0.5;
    }

    // The script must hold the key or click that ends the wait after the program. Should it run
    // out first, the exception becomes a test failure and goOn is returned, so a check for
    // screenSetUp fails too.
    Resume LaunchEntry(int k) {
        Start();
        Resume resume = Resume::goOn;
        try {
            resume = LaunchProgramEntry(k);
        } catch (const ScriptExhausted&) {
            ADD_FAILURE() << "the launch was still waiting when the script ran out";
        }
        return resume;
    }

    // Each run appends one line to runs.txt, so the number of line ends is the number of runs in
    // that directory.
    int RunsIn(const std::string& hostDir) {
        std::string runs = ReadFileBytes(hostDir + "/runs.txt");
        return static_cast<int>(std::count(runs.begin(), runs.end(), '\n'));
    }

    std::string RecentFile() { return ReadFileBytes(drive + "/orvane/Recent.cfg"); }
};

TEST_F(LaunchTest, RunsInItsStartDirectoryAndEndsInTheScreenSetUp) {
    host.Key("x");
    EXPECT_EQ(LaunchEntry(1), Resume::screenSetUp);
    EXPECT_EQ(RunsIn(drive + "/JEUX"), 1);
    EXPECT_EQ(state.launchCommand, "echo run >> runs.txt");
    EXPECT_EQ(state.launchDir, "C:\\JEUX");
}

TEST_F(LaunchTest, AnEmptyStartDirectoryRunsInTheHome) {
    host.Key("x");
    LaunchEntry(2);
    std::string where = ReadFileBytes(drive + "/orvane/where.txt");
    // pwd ends its answer with a newline, which is cut off. The expected path is made canonical
    // because the scratch directory may be reached through a link.
    EXPECT_EQ(fs::path(where.substr(0, where.find('\n'))), fs::canonical(drive + "/orvane"));
}

// `script` is a function because the host it fills exists only once the test's fixture has been
// built. `runs` counts the first run too: one r makes 2.
struct Answer {
    const char* what;
    std::function<void(ScriptedHost&)> script;
    int runs;
};

class AnswerTest : public LaunchTest, public ::testing::WithParamInterface<Answer> {};

// The presses are queued before the launch and used up while it waits on the text screen. The last
// one in each script is not an R, so the wait ends and LaunchEntry can return.
TEST_P(AnswerTest, OnlyRRunsTheProgramAgain) {
    GetParam().script(host);
    EXPECT_EQ(LaunchEntry(1), Resume::screenSetUp) << GetParam().what;
    EXPECT_EQ(RunsIn(drive + "/JEUX"), GetParam().runs) << GetParam().what;
    EXPECT_EQ(CurrentDirectory(), "C:\\JEUX") << "R runs it in the same directory";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AnswerTest,
    ::testing::Values(
        Answer{"r", [](ScriptedHost& h) { h.Key("r").Wait(0.1).Key("x"); }, 2},
        Answer{"R twice", [](ScriptedHost& h) { h.Key("R").Wait(0.1).Key("R").Wait(0.1).Key("q"); },
               3},
        Answer{"another key", [](ScriptedHost& h) { h.Key("<Enter>"); }, 1},
        Answer{"a left click", [](ScriptedHost& h) { h.Down().Up(); }, 1},
        Answer{"a right click", [](ScriptedHost& h) { h.Down(true).Up(true); }, 1}),
    [](const auto& info) { return CaseName(info.param.what, info.index); });

TEST_F(LaunchTest, TheTextScreenKeepsTheOutputAndAsksForAKey) {
    host.Key("x");
    LaunchEntry(4);
    EXPECT_EQ(TextRow(1), "Bonjour de loin");
    EXPECT_EQ(TextRow(2), "");
    EXPECT_EQ(TextRow(3), "Pressez une touche ou cliquez pour retourner sur Vyr Orvane.");
    EXPECT_EQ(TextRow(4), "");
    EXPECT_EQ(TextRow(5), "Pressez r pour relancer le programme.");
    // The colours lie in one array, row after row from 0, while TextRow counts from 1: row 3
    // begins at 2 * textColumns and row 5 at 4 * textColumns.
    EXPECT_EQ(Pc().vga.textColours[2 * textColumns], 14) << "yellow";
    EXPECT_EQ(Pc().vga.textColours[4 * textColumns], 9) << "light blue";
    EXPECT_EQ(Pc().vga.textColour, 7);
}

// The r pressed here must not start the command either. Were the missing directory ignored, the
// command would run in the directory that happened to be current, hence the look for runs.txt in
// the home and in the drive's root.
TEST_F(LaunchTest, AMissingStartDirectoryRunsNothing) {
    host.Key("r").Wait(0.1).Key("x");
    EXPECT_EQ(LaunchEntry(3), Resume::screenSetUp);
    EXPECT_EQ(TextRow(1), "R\x82pertoire de lancement introuvable: C:\\NULLEPART");
    EXPECT_EQ(TextRow(3), "Pressez une touche ou cliquez pour retourner sur Vyr Orvane.");
    EXPECT_FALSE(fs::exists(drive + "/orvane/runs.txt"));
    EXPECT_FALSE(fs::exists(drive + "/runs.txt"));
    EXPECT_EQ(CurrentDirectory(), "C:\\ORVANE");
}

TEST_F(LaunchTest, RecentCfgIsWrittenOnlyWhenTheListChanges) {
    host.Key("x");
    LaunchEntry(1);
    EXPECT_EQ(RecentFile(), "1\r\nCompte\r\necho run >> runs.txt\r\nC:\\JEUX\r\n");
    EXPECT_EQ(state.recentCount, 1);

    // Text that the program would never write itself, so any rewrite of the file shows.
    WriteFileBytes(drive + "/orvane/Recent.cfg", "untouched");
    host.Wait(0.2).Key("x");
    // The first launch left the current directory at C:\JEUX; the second has to begin in the home
    // as the first did. It calls LaunchProgramEntry directly, because LaunchEntry would go through
    // Start again.
    ASSERT_TRUE(ChangeDirectory("C:\\orvane"));
    EXPECT_EQ(LaunchProgramEntry(1), Resume::screenSetUp);
    EXPECT_EQ(RecentFile(), "untouched") << "the same entry again: no rewrite";
    EXPECT_EQ(state.recentCount, 1);
}

// LaunchProgram takes the command and directory from the state. Recording is done by
// LaunchProgramEntry, so the list stays empty and the file keeps its count of 0.
TEST_F(LaunchTest, LaunchProgramAloneLeavesTheRecentListAlone) {
    host.Key("x");
    Start();
    state.launchCommand = "echo run >> runs.txt";
    state.launchDir = "C:\\JEUX";
    EXPECT_EQ(LaunchProgram(), Resume::screenSetUp);
    EXPECT_EQ(RunsIn(drive + "/JEUX"), 1);
    EXPECT_EQ(state.recentCount, 0);
    EXPECT_EQ(RecentFile(), "0\r\n");
}

// The whole program: a click on a program entry runs it; a key brings the
// main screen back with the entry recorded; the quit button ends with 0.
TEST(LaunchFromTheItemList, RunsTheEntryAndComesBackToTheMainScreen) {
    // The group takes item 1, which makes the program item 2, the one clicked below.
    std::string drive = MakeDesktopDrive("drive", {{"JEUX", "", "1\\"}},
                                         {{"Trace", "echo lanc\x82 > trace.txt", "C:\\JEUX"}});
    WriteFixtureGroup(drive, "1\\", "JEUX", {}, {});
    fs::create_directories(drive + "/JEUX");
    std::string out = MakeScratchDir("out");
    Spot item = ItemSpot(2);
    // The start-up and the screen set-up (which centres the pointer) come first.
    std::string script = "wait 2\nmove " + std::to_string(item.x) + " " + std::to_string(item.y) +
                         "\nwait 0.2\ndown\nup\nwait 0.2\ntext " + out +
                         "/text.txt\nkey x\nwait 0.5\n" + "shot " + out + "/back.png\nclick " +
                         std::to_string(quitSpot.x) + " " + std::to_string(quitSpot.y) +
                         "\nwait 1\n";
    RunResult run = RunOrvane({"--drive", "C=" + drive}, script);
    EXPECT_EQ(run.status, 0) << run.err;
    // The command holds the DOS byte 0x82 for é. The shell has to receive it as the UTF-8 pair C3
    // A9, while Recent.cfg below keeps the single DOS byte.
    EXPECT_EQ(ReadFileBytes(drive + "/JEUX/trace.txt"), "lanc\xc3\xa9\n");
    // The text screen was saved before the x, while the program was still waiting for a key.
    std::string text = ReadFileBytes(out + "/text.txt");
    EXPECT_NE(text.find("Pressez r pour relancer le programme."), std::string::npos) << text;
    EXPECT_EQ(ReadFileBytes(drive + "/orvane/Recent.cfg"),
              "1\r\nTrace\r\necho lanc\x82 > trace.txt\r\nC:\\JEUX\r\n");
    PngImage back = ReadPng(out + "/back.png");
    ASSERT_EQ(back.width, 640);
    ASSERT_EQ(back.height, 480);
    EXPECT_EQ(back.at(250, 200), 9) << "the item area is back";
    EXPECT_EQ(back.at(370, 100), 1) << "with its divider";
}

}  // namespace
