// "Options" through the whole program: the question, the desktop entries of
// both folders imported into APPLICATIONS by category, the data home's entry
// winning over the system's, an import again rewriting only that group, the
// 44-entry limit, a full main menu refused, and an Exec line whose text the
// shell must not read.

#include "desktop/application_import.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "desktop_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string start = "wait 2\nmove 636 300\nwait 0.2\n";
// Two Downs, where "Apparence" needs one: "Options" is the row below it in the same menu.
const std::string options = "key <Tab><Tab><Tab><Enter><Down><Down><Enter>\nwait 0.3\n";
// Answers OUI. A box with the result then stays open, so scripts that go on afterwards press Enter
// to close it.
const std::string yes = "key o\nwait 0.5\n";

int Differences(const PngImage& a, const PngImage& b) {
    int count = 0;
    for (size_t i = 0; i < a.indices.size() && i < b.indices.size(); ++i) {
        count += a.indices[i] != b.indices[i];
    }
    return count;
}

// The text in more is appended as it stands, so each of its lines must bring its own line end.
std::string Entry(const std::string& name, const std::string& exec, const std::string& more) {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + more;
}

// The two XDG variables point the program at scratch folders, so the entries installed on the
// machine running the tests play no part. They are set in this process and removed in the
// destructor, so later tests do not inherit them.
class ImportFromOutside : public ::testing::Test {
protected:
    std::string out = MakeScratchDir("out");
    std::string dataHome = MakeScratchDir("data-home");
    std::string dataDir = MakeScratchDir("data-dir");
    // The group already there uses directory 11, and the import is expected to take 12.
    std::string drive = MakeDesktopDrive("drive", {{"JEUX", "", "11\\"}}, {{"Un", "true", ""}});

    ImportFromOutside() {
        WriteFixtureGroup(drive, "11\\", "JEUX", {}, {{"Dames", "true", ""}});
        fs::create_directories(dataHome + "/applications");
        fs::create_directories(dataDir + "/applications");
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        setenv("XDG_DATA_DIRS", dataDir.c_str(), 1);
    }
    ~ImportFromOutside() override {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_DATA_DIRS");
    }
    // System() and Home() write to the two folders an import reads. Using the same file name in
    // both is what makes the data home's entry replace the system's.
    void System(const std::string& file, const std::string& text) {
        WriteFileBytes(dataDir + "/applications/" + file, text);
    }
    void Home(const std::string& file, const std::string& text) {
        WriteFileBytes(dataHome + "/applications/" + file, text);
    }
    std::string File(const std::string& path) { return ReadFileBytes(drive + "/orvane/" + path); }
    RunResult Run(const std::string& script) {
        return RunOrvane({"--drive", "C=" + drive}, start + script);
    }
};

TEST_F(ImportFromOutside, ImportsByCategoryAndAgainUpdatesOnlyThatGroup) {
    // The literal is cut after \x89 because a hex escape takes every hex digit that follows: the d
    // of "diteur" would become part of it. The other cut literals here have the same reason.
    System("gedit.desktop", Entry("Text", "gedit %U",
                                  "Name[fr]=\xc3\x89"
                                  "diteur\n"
                                  "Categories=Utility;\n"));
    System("top.desktop", Entry("Top", "top", "Terminal=true\nCategories=System;\n"));
    System("cache.desktop", Entry("Cache", "cache", "NoDisplay=true\n"));
    System("mines.desktop", Entry("Mines", "gnome-mines %f", "Categories=Game;\n"));
    // This replaces the system's top.desktop as a whole: neither the name "Top" nor its command
    // may show up in the SYSTEME group checked below.
    Home("top.desktop", Entry("Top local", "top -d 1", "Categories=System;\n"));
    std::string jeuxBefore = File("11/dirinfo.cfg");
    RunResult run = Run(options + "shot " + out + "/question.png\n" + yes + "shot " + out +
                        "/said.png\nkey <Enter>\nwait 0.3\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadPng(out + "/question.png").at(320, 186), 1) << "asked first";
    // The second shot must differ from the first, which shows that the question gave way to
    // another box after the answer.
    EXPECT_NE(Differences(ReadPng(out + "/question.png"), ReadPng(out + "/said.png")), 0);
    std::string menu = File("init.cfg");
    // The new main menu entry is three lines: name, description and directory. The leading CR LF
    // makes the name match only as a whole line. Bytes \x82 and \x90 are the accented e and E of
    // code page 437, converted from the entries' UTF-8.
    EXPECT_NE(menu.find("\r\nAPPLICATIONS\r\nApplications install\x82"
                        "es\r\n12\\\r\n"),
              std::string::npos)
        << menu;
    // A dirinfo.cfg holds the group's name, its path, the number of subgroups with three lines
    // each, then the number of programs. Here there are 3 subgroups and 0 programs.
    EXPECT_EQ(File("12/dirinfo.cfg"),
              "APPLICATIONS\r\n12\\\r\n3\r\nACCESSOIRES\r\n\r\n12\\21\\\r\nJEUX\r\n\r\n"
              "12\\22\\\r\nSYSTEME\r\n\r\n12\\23\\\r\n0\r\n");
    // No subgroups and one program, again three lines: name, command and an empty one. The name
    // comes from Name[fr], not Name, and the %U of the Exec line is gone.
    EXPECT_EQ(File("12/21/dirinfo.cfg"),
              "ACCESSOIRES\r\n12\\21\\\r\n0\r\n1\r\n\x90"
              "diteur\r\ngedit\r\n\r\n");
    EXPECT_EQ(File("12/22/dirinfo.cfg"),
              "JEUX\r\n12\\22\\\r\n0\r\n1\r\nMines\r\ngnome-mines\r\n\r\n");
    EXPECT_EQ(File("12/23/dirinfo.cfg"),
              "SYSTEME\r\n12\\23\\\r\n0\r\n1\r\nTop local\r\ntop -d 1\r\n\r\n")
        << "the data home's entry wins";
    EXPECT_EQ(File("11/dirinfo.cfg"), jeuxBefore);

    // One entry goes and one comes between the runs, so the second import has to both empty a
    // group and add to another.
    fs::remove(dataDir + "/applications/mines.desktop");
    System("xterm.desktop", Entry("XTerm", "xterm", "Categories=System;\n"));
    // Read after the first import, so it already lists APPLICATIONS. Equality below shows that
    // importing again adds no second line for it.
    std::string menuBefore = File("init.cfg");
    RunResult again = Run(options + yes + "key <Enter>\nwait 0.3\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(File("init.cfg"), menuBefore) << "the main menu is left as it is";
    EXPECT_EQ(
        File("12/23/dirinfo.cfg"),
        "SYSTEME\r\n12\\23\\\r\n0\r\n2\r\nTop local\r\ntop -d 1\r\n\r\nXTerm\r\nxterm\r\n\r\n");
    EXPECT_EQ(File("12/22/dirinfo.cfg"), "JEUX\r\n12\\22\\\r\n0\r\n0\r\n")
        << "a category gone keeps its group, emptied";
    // This JEUX is the user's own group. It shares its name with the imported 12\22, but its
    // directory is 11, so the import must not touch it.
    EXPECT_EQ(File("11/dirinfo.cfg"), jeuxBefore);
}

TEST_F(ImportFromOutside, NonImportsNothing) {
    System("top.desktop", Entry("Top", "top", "Categories=System;\n"));
    std::string menuBefore = File("init.cfg");
    RunResult run = Run(options + "key n\nwait 0.5\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(File("init.cfg"), menuBefore);
    // Besides init.cfg, no directory for the group may be left behind by a refused question.
    EXPECT_FALSE(fs::exists(drive + "/orvane/12"));
}

TEST_F(ImportFromOutside, ALevelTakesAt44AndAFullMainMenuIsRefused) {
    for (int k = 0; k < 50; ++k) {
        // The names sort in the order of k: 0 is "Jeu A0", 43 is "Jeu E3" and 44 is "Jeu E4". The
        // file names do not, since jeu10 sorts before jeu2; by file name jeu44 would be among the
        // first 44, so the checks below tell the two orders apart.
        std::string name = "Jeu " + std::string(1, char('A' + k / 10)) + std::to_string(k % 10);
        System("jeu" + std::to_string(k) + ".desktop", Entry(name, "true", "Categories=Game;\n"));
    }
    RunResult run = Run(options + yes + "shot " + out + "/said.png\nkey <Enter>\nwait 0.3\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string jeux = File("12/21/dirinfo.cfg");
    // The part before the first name is the header alone: no subgroups and 44 programs out of the
    // 50 entries. JEUX is 12\21 here, not 12\22, as it is the only category found.
    EXPECT_EQ(jeux.substr(0, jeux.find("Jeu A0")), "JEUX\r\n12\\21\\\r\n0\r\n44\r\n");
    EXPECT_NE(jeux.find("Jeu E3"), std::string::npos);
    EXPECT_EQ(jeux.find("Jeu E4"), std::string::npos) << "the first 44 by name";

    std::vector<FixtureProgram> many;
    // 44 programs fill the main menu, leaving no place for APPLICATIONS.
    for (int k = 0; k < 44; ++k) many.push_back({"P" + std::to_string(k), "true", ""});
    std::string full = MakeDesktopDrive("full", {}, many);
    std::string fullBefore = ReadFileBytes(full + "/orvane/init.cfg");
    // Run() would use the fixture's own drive, so the program is started directly on the full one.
    // The 50 entries are still in the data folder, so the refusal is not for want of something to
    // import.
    RunResult refused = RunOrvane({"--drive", "C=" + full},
                                  start + options + yes + "shot " + out + "/refused.png\n");
    ASSERT_EQ(refused.status, 0) << refused.err;
    EXPECT_EQ(ReadPng(out + "/refused.png").at(320, 186), 4) << "the red title bar";
    EXPECT_EQ(ReadFileBytes(full + "/orvane/init.cfg"), fullBefore);
}

TEST_F(ImportFromOutside, TheShellRunsTheEntrysArgumentsAndNothingElse) {
    // Split by the format's rules this is three arguments: echo, $(touch pwned); and rm. Read by a
    // shell without new quotes, it would run touch and then rm.
    System("echo.desktop", Entry("Echo", "echo \"$(touch pwned);\" rm", "Categories=Utility;\n"));
    RunResult run = Run(options + yes + "key <Enter>\nwait 0.3\nkey applications\nwait 0.3\n" +
                        "key <Esc>\nwait 0.3\nkey ech\nwait 0.3\nkey <Enter>\nwait 0.5\ntext " +
                        out + "/ran.txt\nkey x\nwait 0.5\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(File("12/21/dirinfo.cfg").find("echo '$(touch pwned);' rm"), std::string::npos);
    // The expected output is 19 characters with its line end: 15 for the quoted argument, 3 for
    // the space and rm, and 1 for the newline. Echo printing the text unchanged shows that the
    // shell expanded nothing.
    EXPECT_EQ(ReadFileBytes(out + "/ran.txt").substr(0, 19), "$(touch pwned); rm\n");
    EXPECT_FALSE(fs::exists(drive + "/orvane/pwned"));
}

}  // namespace

namespace {

// One wording case: how many entries were imported, how many were left out, and the sentence
// expected for them.
struct SummaryCase {
    int imported, leftOut;
    const char* said;  // code page 437
};

class ImportSummaries : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(ImportSummaries, CountInFrench) {
    EXPECT_EQ(ImportSummary({GetParam().imported, GetParam().leftOut, ""}), GetParam().said);
}

// Each number governs its own agreement: 44 with 1 left out gives a plural followed by a singular,
// and 44 with 8 gives two plurals. Zero has a wording of its own, and the part on entries left out
// appears only when there are some.
INSTANTIATE_TEST_SUITE_P(Counts, ImportSummaries,
                         ::testing::Values(SummaryCase{0, 0,
                                                       "Aucune entr\x82"
                                                       "e import\x82"
                                                       "e"},
                                           SummaryCase{1, 0,
                                                       "1 entr\x82"
                                                       "e import\x82"
                                                       "e"},
                                           SummaryCase{56, 0,
                                                       "56 entr\x82"
                                                       "es import\x82"
                                                       "es"},
                                           SummaryCase{44, 1,
                                                       "44 entr\x82"
                                                       "es import\x82"
                                                       "es, 1 laiss\x82"
                                                       "e de c\x93t\x82 (44 au plus par groupe)"},
                                           SummaryCase{
                                               44, 8,
                                               "44 entr\x82"
                                               "es import\x82"
                                               "es, 8 laiss\x82"
                                               "es de c\x93t\x82 (44 au plus par groupe)"}));

}  // namespace
