// Typing to find: the folding of accents and case, the ranking of the
// matches with the recently run first among equals, the tree read once and
// read again after a change; then the whole program, from the first letter
// to a program run or a group opened, a missing program in its own colours.

#include "desktop/find_index.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "desktop_fixture.h"

namespace fs = std::filesystem;

namespace {

// The bytes are code page 437 letters: \x90 is É, \x85 à, \x82 é, \x87 ç. A literal is split after
// an escape when the next letter is a hex digit, since the c of "cran" would otherwise be taken
// into \x90.
TEST(FindFolding, AccentsAndCaseGo) {
    EXPECT_EQ(FoldForFind("\x90"
                          "cran \x85 \x82T\x82 Ca\x87"
                          "a"),
              "ecran a ete caca");
    EXPECT_EQ(FoldForFind("JEUX 2 \x99\x9A\xA4"), "jeux 2 oun");
}

// An entry made by hand needs its folded copies filled in here, as no reading of the tree does it.
// The level paths keep their defaults.
FoundEntry Program(const std::string& name, const std::string& location) {
    FoundEntry entry;
    entry.name = name;
    entry.location = location;
    entry.foldedName = FoldForFind(name);
    entry.foldedLocation = FoldForFind(location);
    return entry;
}

// Marked as built because its entries are given directly rather than read from menu files.
FindIndex IndexOf(const std::vector<FoundEntry>& entries) {
    FindIndex index;
    index.entries = entries;
    index.built = true;
    return index;
}

// One typed text and the matches expected for it in the index that the ranking test sets up;
// `what` labels a failure.
struct RankCase {
    const char* what;
    const char* text;
    std::vector<int> order;  // positions in the index, best first
};

class FindRanking : public ::testing::TestWithParam<RankCase> {};

// 0 "Tetris", 1 "Le T\x82l\x82phone", 2 "P\x83te", 3 "Outil" in /opt/te/, 4 "Mots"
TEST_P(FindRanking, NameStartThenWordStartThenAnywhereThenLocation) {
    // For "te" each of the first four entries earns a different rank: Tetris starts with it,
    // Téléphone is a later word that does, "pate" holds it inside, and Outil has it only in its
    // location. Mots has it nowhere and must stay out.
    FindIndex index = IndexOf({Program("Tetris", "tetris"), Program("Le T\x82l\x82phone", "tel"),
                               Program("P\x83te", "pate"), Program("Outil", "/opt/te/outil"),
                               Program("Mots", "mots")});
    // Recent lists count from 1, so even an empty one keeps its unused slot 0; the braces here
    // make that one blank entry.
    std::vector<ProgramEntry> noRecents{1};
    EXPECT_EQ(FindMatches(index, GetParam().text, noRecents, 0, 44), GetParam().order)
        << GetParam().what;
}

// Positions refer to the five entries listed above the test. An empty text must give no match at
// all, although it is contained in every name.
INSTANTIATE_TEST_SUITE_P(Cases, FindRanking,
                         ::testing::Values(RankCase{"the four ranks", "te", {0, 1, 2, 3}},
                                           RankCase{"accents and case ignored", "T\x90L", {1}},
                                           RankCase{"nothing", "xyz", {}},
                                           RankCase{"an empty text", "", {}},
                                           RankCase{"anywhere in the name", "ate", {2}},
                                           RankCase{"the location alone", "/opt", {3}}));

TEST(FindRanking, RecentlyRunFirstAmongEqualsAndTheLimitHolds) {
    FindIndex index = IndexOf({Program("Jeu un", "un"), Program("Jeu deux", "deux"),
                               Program("Jeu trois", "trois"), Program("Autre jeu", "autre")});
    // Slot 0 is unused and the highest slot is the newest, so Jeu deux (position 1) precedes Jeu
    // trois (2). Jeu un has the same rank but was not run, and Autre jeu comes last because "jeu"
    // only starts its second word.
    std::vector<ProgramEntry> recents{{}, {"Jeu trois", "trois", ""}, {"Jeu deux", "deux", ""}};
    EXPECT_EQ(FindMatches(index, "jeu", recents, 2, 44), (std::vector<int>{1, 2, 0, 3}))
        << "the newest recent first, then the older one, then the tree order";
    // The limit cuts the list after it is ranked: the two recent entries remain, not the first two
    // of the tree.
    EXPECT_EQ(FindMatches(index, "jeu", recents, 2, 2), (std::vector<int>{1, 2}));
    std::vector<ProgramEntry> sameNameElsewhere{{}, {"Jeu un", "ailleurs", ""}};
    EXPECT_EQ(FindMatches(index, "jeu", sameNameElsewhere, 1, 44), (std::vector<int>{0, 1, 2, 3}))
        << "a recent entry counts only with the same location";
}

class FindTree : public DesktopTest {};

TEST_F(FindTree, TheWholeTreeIsReadOnceAndAgainAfterAChange) {
    drive = MakeDesktopDrive("tree", {{"JEUX", "", "1\\"}}, {{"Editeur", "edit", ""}});
    WriteFixtureGroup(drive, "1\\", "JEUX", {{"ACTION", "", "1\\1\\"}}, {{"Dames", "dames", ""}});
    // BOUCLE points back to 1\, the directory of JEUX, which makes the tree circular. The group is
    // still listed as an entry, but following it again would never end.
    WriteFixtureGroup(drive, "1\\1\\", "ACTION", {{"BOUCLE", "", "1\\"}}, {{"Tir", "tir", ""}});
    // The menu files have to exist by now, since starting up makes the home current and reads the
    // main menu from it.
    Start();
    FindIndex index;
    KeepFindIndexCurrent(index);
    std::vector<std::string> names;
    for (const FoundEntry& entry : index.entries) names.push_back(entry.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"JEUX", "Editeur", "ACTION", "Dames", "BOUCLE", "Tir"}))
        << "a group naming its own ancestor is read once";
    // Entry 5 is Tir. Its level is known twice, as the directory that holds its menu and as the
    // group names leading there.
    EXPECT_EQ(index.entries[5].levelPath, "1\\1\\");
    EXPECT_EQ(index.entries[5].levelNamePath, "Jeux\\Action\\");

    // This writes straight to the host file, behind the program's back, so the index has no sign
    // of a change and keeps its old entries.
    WriteFixtureGroup(drive, "1\\1\\", "ACTION", {}, {{"Tir", "tir", ""}, {"Vol", "vol", ""}});
    KeepFindIndexCurrent(index);
    EXPECT_EQ(index.entries.size(), 6u) << "no menu file changed through the program";
    // A write through the program's own file routine is what makes the index stale, even when it
    // only touches the recent list.
    ASSERT_TRUE(WriteWholeFile("C:\\orvane\\Recent.cfg", "0\r\n"));
    KeepFindIndexCurrent(index);
    EXPECT_EQ(index.entries.size(), 6u) << "ACTION now holds Tir and Vol, no BOUCLE";
    // The count is 6 before and after, Vol having taken the place of BOUCLE, so only the last name
    // shows that the tree was read again.
    EXPECT_EQ(index.entries.back().name, "Vol");
}

}  // namespace

namespace {

const std::string start = "wait 2\nmove 636 300\nwait 0.2\n";
// The pointer goes back to its resting place before each picture, so that it lights no item and
// two pictures can be compared.
std::string Shot(const std::string& path) { return "move 636 300\nwait 0.3\nshot " + path + "\n"; }
std::string Click(Spot spot) {
    return "click " + std::to_string(spot.x) + " " + std::to_string(spot.y) + "\nwait 0.5\n";
}
constexpr int pathTop = 458, pathBottom = 476;

// Counts differing pixels in rows top to bottom, both included. Columns from 588 on are left out,
// and with them the resting pointer at x 636.
int Differences(const PngImage& a, const PngImage& b, int top = 0, int bottom = 479) {
    int count = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < 588; ++x) count += a.at(x, y) != b.at(x, y);
    }
    return count;
}

// Each program touches a file of its own and has no start directory, so the file turns up in
// orvane/ and proves which entry ran. The constructor body adds the groups once the drive's
// initialiser has made the home.
class FindFromOutside : public ::testing::Test {
protected:
    std::string out = MakeScratchDir("out");
    std::string drive =
        MakeDesktopDrive("drive", {{"JEUX", "", "1\\"}}, {{"Editeur", "touch editeur.txt", ""}});
    FindFromOutside() {
        WriteFixtureGroup(drive, "1\\", "JEUX", {{"ACTION", "", "1\\1\\"}},
                          {{"\x90"
                            "checs",
                            "touch echecs.txt", ""}});
        WriteFixtureGroup(drive, "1\\1\\", "ACTION", {}, {{"Tir", "touch tir.txt", ""}});
    }
    RunResult Run(const std::string& script) {
        return RunOrvane({"--drive", "C=" + drive}, start + script);
    }
    bool Ran(const std::string& file) { return fs::exists(drive + "/orvane/" + file); }
};

TEST_F(FindFromOutside, EnterRunsTheFirstMatchOfAnyLevel) {
    // "e" lists Editeur first and Échecs second, while "ech" leaves Échecs alone for Enter to run.
    // The x after a launch answers the prompt that returns to the menu.
    RunResult run = Run("key e\n" + Shot(out + "/found.png") + "key <Down>\n" +
                        Shot(out + "/onE.png") + "key <Esc>\nwait 0.3\nkey ech\nwait 0.3\n" +
                        "key <Enter>\nwait 0.5\nkey x\nwait 0.5\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Ran("echecs.txt")) << "accents and case ignored";
    EXPECT_FALSE(Ran("editeur.txt"));
    // Item 1 is centred on y 16 (25 - 9), so rows 7 to 25 cover it.
    EXPECT_GT(Differences(ReadPng(out + "/found.png"), ReadPng(out + "/onE.png"), 7, 25), 100)
        << "the first match is lit until the arrows move on";
    EXPECT_NE(ReadFileBytes(drive + "/orvane/Recent.cfg").find("touch echecs.txt"),
              std::string::npos)
        << "recorded as a launch from the item list";
}

TEST_F(FindFromOutside, AFoundGroupOpensAsFromItsOwnLevel) {
    // Groups come before programs in a level, so item 1 is JEUX in the main menu and ACTION inside
    // JEUX.
    RunResult byMouse = Run(Click(ItemSpot(1)) + Click(ItemSpot(1)) + Shot(out + "/action.png") +
                            Click(upSpot) + Shot(out + "/jeux.png"));
    ASSERT_EQ(byMouse.status, 0) << byMouse.err;
    // With no text being typed, Backspace goes up a level. It must lead to JEUX, the parent of
    // ACTION, and not to the main menu where the search began.
    RunResult byFind =
        Run("key ACT\nwait 0.3\nkey <Enter>\nwait 0.5\n" + Shot(out + "/kaction.png") +
            "key <Backspace>\nwait 0.5\n" + Shot(out + "/kjeux.png"));
    ASSERT_EQ(byFind.status, 0) << byFind.err;
    EXPECT_EQ(Differences(ReadPng(out + "/action.png"), ReadPng(out + "/kaction.png")), 0);
    EXPECT_EQ(Differences(ReadPng(out + "/jeux.png"), ReadPng(out + "/kjeux.png")), 0);
}

TEST_F(FindFromOutside, ArrowsAndClicksChooseEscapeAndAnEmptyFieldLeave) {
    // The pictures are taken before the first launch. Later "ti" also occurs inside ACTION, but
    // Tir starts with it and is therefore the item 1 that gets clicked.
    RunResult run =
        Run(Shot(out + "/idle.png") + "key zz\nwait 0.3\n" + Shot(out + "/none.png") +
            "key <Esc>\n" + Shot(out + "/escaped.png") + "key t\nwait 0.2\nkey <Backspace>\n" +
            Shot(out + "/emptied.png") +
            "key e\nwait 0.2\nkey <Down>\nwait 0.2\nkey <Enter>\nwait 0.5\n" +
            "key x\nwait 0.5\nkey ti\nwait 0.3\n" + Click(ItemSpot(1)) + "key x\nwait 0.5\n");
    ASSERT_EQ(run.status, 0) << run.err;
    PngImage idle = ReadPng(out + "/idle.png");
    EXPECT_GT(Differences(idle, ReadPng(out + "/none.png")), 500);
    EXPECT_EQ(Differences(idle, ReadPng(out + "/escaped.png")), 0);
    EXPECT_EQ(Differences(idle, ReadPng(out + "/emptied.png")), 0);
    EXPECT_TRUE(Ran("echecs.txt")) << "\"e\": Editeur first, Echecs second";
    EXPECT_FALSE(Ran("editeur.txt"));
    EXPECT_TRUE(Ran("tir.txt")) << "the match clicked";
}

// Item 2 of the find list stands where item 2 of the level does: a program
// that cannot be found is drawn there in the same colours.
TEST(FindMissing, AProgramThatCannotBeFoundIsListedInItsOwnColours) {
    std::string out = MakeScratchDir("out");
    // Both names start with "a", so Autre takes the light as first match and Absent stays unlit in
    // second place, as it is in the level.
    std::string drive = MakeDesktopDrive(
        "drive", {}, {{"Autre", "true", ""}, {"Absent", "commande-que-nul-ne-fournit", ""}});
    RunResult run = RunOrvane({"--drive", "C=" + drive}, start + Shot(out + "/level.png") +
                                                             "key a\n" + Shot(out + "/found.png"));
    ASSERT_EQ(run.status, 0) << run.err;
    PngImage level = ReadPng(out + "/level.png"), found = ReadPng(out + "/found.png");
    EXPECT_GT(Differences(level, found, 7, 25), 50) << "the first match is lit";
    EXPECT_EQ(Differences(level, found, 27, 45), 0) << "Absent as the level shows it";
}

TEST_F(FindFromOutside, AnEntryAddedIsFoundAtOnce) {
    // Searching for "ed" first has the index built before the entry exists. Finding "nouv"
    // afterwards then depends on the saved menu causing a new reading.
    RunResult run =
        Run("key ed\nwait 0.3\nkey <Esc>\nwait 0.3\nclick 40 177\nwait 1\n"
            "key Nouveau\nkey <Enter>\nwait 0.5\nkey touch nouveau.txt\n"
            "key <Enter>\nwait 0.5\nkey <Enter>\nwait 1\nmove 636 300\nwait 0.3\n"
            "key nouv\nwait 0.3\nkey <Enter>\nwait 0.5\nkey x\nwait 0.5\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(ReadFileBytes(drive + "/orvane/init.cfg").find("touch nouveau.txt"),
              std::string::npos);
    EXPECT_TRUE(Ran("nouveau.txt"));
}

}  // namespace

namespace {

// 50 matches: 44 are listed, and the arrows stop at the 44th.
TEST(FindLimits, FortyFourMatchesAreListed) {
    // Single digits are padded so that names and files share one two-digit form. The main menu
    // holds 00 to 29 and the group PLUS 30 to 49.
    std::vector<FixtureProgram> programs;
    for (int k = 0; k < 30; ++k) {
        std::string number = (k < 10 ? "0" : "") + std::to_string(k);
        programs.push_back({"Prog " + number, "touch p" + number + ".txt", ""});
    }
    std::vector<FixtureProgram> more;
    for (int k = 30; k < 50; ++k) {
        std::string number = std::to_string(k);
        more.push_back({"Prog " + number, "touch p" + number + ".txt", ""});
    }
    std::string drive = MakeDesktopDrive("drive", {{"PLUS", "", "11\\"}}, programs);
    WriteFixtureGroup(drive, "11\\", "PLUS", {}, more);
    std::string downs;
    // From the first match 43 steps reach the 44th, which is Prog 43 as numbering starts at 0; the
    // other 7 must leave the light there.
    for (int k = 0; k < 50; ++k) downs += "<Down>";
    RunResult run = RunOrvane({"--drive", "C=" + drive},
                              "wait 2\nmove 636 300\nwait 0.2\n"
                              "key prog\nwait 0.3\nkey " +
                                  downs +
                                  "\nkey <Enter>\nwait 0.5\n"
                                  "key x\nwait 0.5\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(drive + "/orvane/p43.txt")) << "the 44th match in the tree order";
    EXPECT_FALSE(fs::exists(drive + "/orvane/p44.txt"));
}

// Home and End light the first and the last match, as on the main screen.
TEST(FindLimits, HomeAndEndGoToTheFirstAndLastMatch) {
    std::vector<FixtureProgram> programs;
    for (int k = 0; k < 5; ++k) {
        programs.push_back(
            {"Prog " + std::to_string(k), "touch p" + std::to_string(k) + ".txt", ""});
    }
    std::string drive = MakeDesktopDrive("drive", {}, programs);
    RunResult run =
        RunOrvane({"--drive", "C=" + drive},
                  "wait 2\nmove 636 300\nwait 0.2\n"
                  "key prog<End><Enter>\nwait 0.5\nkey x\nwait 0.5\n"
                  "key prog<End><Home><Down><Down><Enter>\nwait 0.5\nkey x\nwait 0.5\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(drive + "/orvane/p4.txt")) << "End: the last";
    // Prog 4, run last, now comes first: Prog 4, 0, 1, 2, 3.
    EXPECT_TRUE(fs::exists(drive + "/orvane/p1.txt")) << "Home, then twice Down: the third";
    // Each absent file rules out a slip: p0 would mean that one Down was lost, p3 that Home was
    // ignored and the light stayed on the last match.
    EXPECT_FALSE(fs::exists(drive + "/orvane/p0.txt"));
    EXPECT_FALSE(fs::exists(drive + "/orvane/p3.txt"));
}

}  // namespace
