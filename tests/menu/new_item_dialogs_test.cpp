#include "menu/new_item_dialogs.h"

#include "dialog_fixture.h"
#include "file_size_limit.h"
#include "menu/dialog_steps.h"

namespace {

const std::string notesBlock = Lines({"1", "Notes", "C:\\EDIT\\NOTES.EXE", "C:\\EDIT"});

std::string MainMenuFile(const std::vector<GroupEntry>& groups,
                         const std::string& programs = notesBlock) {
    return Lines({"C:\\orvane"}) + GroupBlocks(groups) + programs + Lines({"0", "0"});
}

std::string GroupFile(const std::string& header1, const std::string& dir,
                      const std::vector<GroupEntry>& groups,
                      const std::string& programs = "0\r\n") {
    return Lines({header1, dir}) + GroupBlocks(groups) + programs;
}

const std::vector<GroupEntry> homeGroups = {{"JEUX", "CASSE-BRIQUES", "11\\"},
                                            {"OUTILS", "", "12\\"}};

class NewItemDialogTest : public DialogTest {
protected:
    // The main menu JEUX (11\), OUTILS (12\) and the program Notes; JEUX
    // holds the sub-group CARTES (11\22\) and lists 11\21\ as free.
    void WriteHome(const std::string& libre = "0\r\n",
                   const std::vector<GroupEntry>& groups = homeGroups) {
        Put("init.cfg", MainMenuFile(groups));
        Put("Libre.mnu", libre);
        PutGroup("11\\", "JEUX", GroupBlocks({{"CARTES", "", "11\\22\\"}}) + "0\r\n");
        Put("11\\Libre.mnu", Lines({"1", "11\\21\\"}));
        PutGroup("11\\22\\", "CARTES");
        PutGroup(groups[1].dir, "OUTILS");
    }

    Resume Run(Resume (*dialog)()) {
        Resume resume = Resume::goOn;
        EXPECT_TRUE(Returns([&] { resume = dialog(); }));
        return resume;
    }
};

TEST_F(NewItemDialogTest, ANewGroupGetsItsDirectoryFilesAndEntry) {
    struct Case {
        const char* level;
        int depth;
        std::vector<GroupEntry> groups;  // of the main menu
        const char* libre;               // the home's Libre.mnu
        const char* dir;                 // the new group's
        const char* levelFile;
        const char* libreFile;  // the level's Libre.mnu
    };
    const Case cases[] = {
        {"", 0, homeGroups, "0\r\n", "13\\", "init.cfg", "Libre.mnu"},
        {"",
         0,
         {{"JEUX", "", "11\\"}, {"OUTILS", "", "13\\"}},
         "1\r\n12\\\r\n",
         "12\\",
         "init.cfg",
         "Libre.mnu"},
        {"11\\", 1, homeGroups, "0\r\n", "11\\21\\", "11\\dirinfo.cfg", "11\\Libre.mnu"},
    };
    for (const Case& c : cases) {
        Start();
        WriteHome(c.libre, c.groups);
        Enter(c.level, c.depth);
        std::vector<GroupEntry> expected = state.groups;
        expected.erase(expected.begin());
        expected.push_back({"DIVERS", "A TRIER", c.dir});
        Type("divers<Enter>");
        Type("a trier<Enter>");

        EXPECT_EQ(Run(NewGroupDialog), Resume::itemList) << c.dir;
        EXPECT_EQ(mainScreenRedraws, 1);
        std::string levelFile =
            *c.level == '\0' ? MainMenuFile(expected) : GroupFile("JEUX", "11\\", expected);
        EXPECT_EQ(Get(c.levelFile), levelFile) << c.dir;
        EXPECT_EQ(Get(c.libreFile), "0\r\n") << c.dir;
        EXPECT_EQ(Get(std::string(c.dir) + "dirinfo.cfg"), Lines({"DIVERS", c.dir, "0", "0", "0"}));
        EXPECT_EQ(Get(std::string(c.dir) + "Libre.mnu"), "0\r\n");
        ASSERT_EQ(state.groupCount, int(expected.size()));
        EXPECT_EQ(state.groups[state.groupCount].dir, c.dir);
    }
}

// The comparison is exact, but the field has turned both names into capitals.
TEST_F(NewItemDialogTest, AGroupNameAlreadyAtTheLevelIsAskedAgain) {
    WriteHome();
    Enter("", 0);
    Type("jeux<Enter>");
    Type("<Enter>");  // the message
    Type("autre<Enter>");
    Type("<Enter>");
    EXPECT_EQ(Run(NewGroupDialog), Resume::itemList);
    EXPECT_EQ(Get("init.cfg"), MainMenuFile({homeGroups[0], homeGroups[1], {"AUTRE", "", "13\\"}}));
    EXPECT_TRUE(Exists("13\\dirinfo.cfg"));
}

TEST_F(NewItemDialogTest, AnEmptyNameAddsNothing) {
    for (const char* keys : {"<Esc>", "<Enter>", "   <Enter>", "abc<Esc>"}) {
        Start();
        WriteHome();
        Enter("", 0);
        Type(keys);
        EXPECT_EQ(Run(NewGroupDialog), Resume::itemList) << keys;
        EXPECT_EQ(mainScreenRedraws, 1) << keys;
        EXPECT_EQ(Get("init.cfg"), MainMenuFile(homeGroups)) << keys;
        EXPECT_FALSE(Exists("13")) << keys;
        EXPECT_EQ(state.groupCount, 2) << keys;
    }
}

// With 43 entries one more is taken; with 44 the message shows, no window
// opens (the screen is as it was) and the main screen is not redrawn.
TEST_F(NewItemDialogTest, ALevelTakesAtMost44Entries) {
    struct Case {
        Resume (*dialog)();
        int entries;
        Resume resume;
    };
    for (Case c :
         {Case{NewGroupDialog, 43, Resume::itemList}, Case{NewGroupDialog, 44, Resume::goOn},
          Case{NewProgramDialog, 44, Resume::goOn}}) {
        Start();
        WriteHome();
        Enter("", 0);
        while (state.groupCount + state.programCount < c.entries) {
            state.programs.push_back({"P" + std::to_string(state.programCount), "P.EXE", ""});
            ++state.programCount;
        }
        ScreenPixels before = Screen();
        Type(c.entries == 44 ? "<Enter>" : "plein<Enter>");
        Type("<Enter>");
        EXPECT_EQ(Run(c.dialog), c.resume) << c.entries;
        if (c.entries == 44) {
            EXPECT_EQ(mainScreenRedraws, 0);
            EXPECT_TRUE(Screen() == before);
            EXPECT_EQ(Get("init.cfg"), MainMenuFile(homeGroups));
        } else {
            EXPECT_EQ(state.groupCount + state.programCount, 44);
            EXPECT_TRUE(Exists("13\\dirinfo.cfg"));
        }
    }
}

// "Oui" keeps what FitLargeText finds room for; "Non" asks the name again.
TEST_F(NewItemDialogTest, ANameTooWideIsCutOrAskedAgain) {
    const std::string wide = "UN NOM DE GROUPE BIEN TROP LONG POUR SON BOUTON";
    for (const char* answer : {"o", "n"}) {
        Start();
        WriteHome();
        Enter("", 0);
        ASSERT_GT(MeasureLargeText(wide), widestItemName);
        Type(wide + "<Enter>");
        Type(answer);
        if (*answer == 'n') Type("court<Enter>");
        Type("<Enter>");
        EXPECT_EQ(Run(NewGroupDialog), Resume::itemList);
        std::string cut = wide.substr(0, FitLargeText(wide, widestItemName));
        ASSERT_LT(cut.size(), wide.size());
        std::string name = *answer == 'o' ? cut : "COURT";
        EXPECT_EQ(Get("init.cfg"),
                  MainMenuFile({homeGroups[0], homeGroups[1], {name, "", "13\\"}}));
        EXPECT_EQ(Get("13\\dirinfo.cfg"), Lines({name, "13\\", "0", "0", "0"}));
    }
}

// A folder standing where the new group's directory would go, or a free
// path not made by the system: nothing is written and the folder is left.
TEST_F(NewItemDialogTest, ADirectoryThatCannotBeTakenIsRefused) {
    for (const char* libre : {"1\r\n..\\\r\n", "1\r\n11\\21\\\r\n"}) {
        Start();
        WriteHome(libre);
        Enter("", 0);
        Type("neuf<Enter>");
        Type("<Enter>");
        Type("<Enter>");  // the message
        EXPECT_EQ(Run(NewGroupDialog), Resume::itemList) << libre;
        EXPECT_EQ(Get("init.cfg"), MainMenuFile(homeGroups)) << libre;
        EXPECT_EQ(Get("Libre.mnu"), libre);
        EXPECT_FALSE(Exists("13\\dirinfo.cfg"));
        EXPECT_EQ(state.groupCount, 2) << libre;
    }
}

// A folder at the number the group would get: taken over when empty, passed
// over (and left as it is) when it holds anything, or when a group uses it.
TEST_F(NewItemDialogTest, AFolderInTheWayIsTakenOverWhenEmptyElsePassedOver) {
    struct Case {
        const char* libre;
        const char* standing;  // a file already there, or a folder when it ends with a backslash
        const char* dir;       // the new group's
        const char* libreAfter;
    };
    const Case cases[] = {
        {"0\r\n", "13\\", "13\\", "0\r\n"},
        {"0\r\n", "13\\MOI.TXT", "14\\", "0\r\n"},
        {"1\r\n14\\\r\n", "14\\dirinfo.cfg", "13\\", "1\r\n14\\\r\n"},
        {"2\r\n12\\\r\n14\\\r\n", nullptr, "14\\", "1\r\n12\\\r\n"},  // 12\ is OUTILS'
    };
    for (const Case& c : cases) {
        Start();
        WriteHome(c.libre);
        std::string standing = c.standing ? c.standing : "";
        if (!standing.empty() && standing.back() == '\\') {
            std::filesystem::create_directories(HomePath(standing));
        } else if (!standing.empty()) {
            Put(standing, "a moi\r\n");
        }
        Enter("", 0);
        Type("neuf<Enter>");
        Type("<Enter>");
        EXPECT_EQ(Run(NewGroupDialog), Resume::itemList) << c.dir;
        std::vector<GroupEntry> expected = homeGroups;
        expected.push_back({"NEUF", "", c.dir});
        EXPECT_EQ(Get("init.cfg"), MainMenuFile(expected)) << c.dir;
        EXPECT_EQ(Get("Libre.mnu"), c.libreAfter) << c.dir;
        EXPECT_EQ(Get(std::string(c.dir) + "dirinfo.cfg"), Lines({"NEUF", c.dir, "0", "0", "0"}));
        if (!standing.empty() && standing.back() != '\\') {
            EXPECT_EQ(Get(standing), "a moi\r\n");
        }
        EXPECT_EQ(Get("12\\dirinfo.cfg").substr(0, 8), "OUTILS\r\n");
    }
}

// A write that fails part-way: the message, and every file as it was.
TEST_F(NewItemDialogTest, AFailedWriteLeavesTheDiskAsItWas) {
    struct Case {
        rlim_t limit;  // bytes a file may grow to
        const char* libre;
    };
    for (Case c : {Case{1, "0\r\n"}, Case{40, "0\r\n"}, Case{40, "1\r\n14\\\r\n"}}) {
        Start();
        WriteHome(c.libre);
        Enter("", 0);
        Type("neuf<Enter>");
        Type("<Enter>");
        Type("<Enter>");  // the message
        Resume resume = Resume::goOn;
        WithFileSizeLimit(c.limit, [&] { return Returns([&] { resume = NewGroupDialog(); }); });
        EXPECT_EQ(resume, Resume::itemList);
        EXPECT_EQ(Get("init.cfg"), MainMenuFile(homeGroups)) << c.limit;
        EXPECT_EQ(Get("Libre.mnu"), c.libre) << c.limit;
        EXPECT_FALSE(Exists("13")) << c.limit;
        EXPECT_FALSE(Exists("14")) << c.limit;
        EXPECT_EQ(state.groupCount, 2);
    }
}

TEST_F(NewItemDialogTest, ANewProgramIsAppendedAndWritten) {
    struct Case {
        const char* level;
        int depth;
        const char* file;
    };
    const std::string added = Lines(
        {"2", "Notes", "C:\\EDIT\\NOTES.EXE", "C:\\EDIT", "Notes2", "C:\\OUTILS\\N2.EXE", ""});
    for (Case c : {Case{"", 0, "init.cfg"}, Case{"12\\", 1, "12\\dirinfo.cfg"}}) {
        Start();
        WriteHome();
        // a header with a comma is carried over as it stands
        Put("12\\dirinfo.cfg", GroupFile("OUTILS, DIVERS", "12\\", {}, notesBlock));
        Enter(c.level, c.depth);
        Type("notes2<Enter>");
        Type("C:\\OUTILS\\N2.EXE<Enter>");
        Type("<Enter>");  // typed by hand: no start directory is proposed
        EXPECT_EQ(Run(NewProgramDialog), Resume::itemList);
        std::string expected = *c.level == '\0' ? MainMenuFile(homeGroups, added)
                                                : GroupFile("OUTILS, DIVERS", "12\\", {}, added);
        EXPECT_EQ(Get(c.file), expected) << c.file;
        EXPECT_EQ(state.programCount, 2);
    }
}

// A name equal to another ignoring case is refused; the location cannot be
// left empty (Enter or Escape only bring the message back).
TEST_F(NewItemDialogTest, ADuplicateNameAndAnEmptyLocationAreAskedAgain) {
    WriteHome();
    Enter("", 0);
    Type("NOTES<Enter>");
    Type("<Enter>");
    Type("bloc<Enter>");
    Type("<Enter>");
    Type("<Enter>");
    Type("<Esc>");
    Type("<Enter>");
    Type("C:\\BLOC.EXE<Enter>");
    Type("<Enter>");
    EXPECT_EQ(Run(NewProgramDialog), Resume::itemList);
    EXPECT_EQ(Get("init.cfg"),
              MainMenuFile(homeGroups, Lines({"2", "Notes", "C:\\EDIT\\NOTES.EXE", "C:\\EDIT",
                                              "Bloc", "C:\\BLOC.EXE", ""})));
}

// F1 opens the browser; the path picked there fills the field and proposes
// its directory, whatever is typed after it.
TEST_F(NewItemDialogTest, ThePathPickedFillsTheLocationAndProposesTheStartDirectory) {
    struct Case {
        const char* picked;
        std::initializer_list<int> rows;  // C:\ lists orvane, then OUTILS
        const char* typedAfter;
        const char* location;
        const char* startDir;
    };
    for (Case c :
         {Case{"C:\\OUTILS\\CALC.EXE", {2, 1}, "", "C:\\OUTILS\\CALC.EXE", "C:\\OUTILS"},
          Case{"C:\\CALC.EXE", {2}, "", "C:\\CALC.EXE", "C:\\"},
          Case{"C:\\OUTILS\\CALC.EXE", {2, 1}, " /s", "C:\\OUTILS\\CALC.EXE /s", "C:\\OUTILS"}}) {
        Start();
        WriteHome();
        Enter("", 0);
        PutOnDrive(c.picked);
        Type("calc<Enter>");
        Type("abc<F1>");
        PickInBrowser(c.rows);
        Type(std::string(c.typedAfter) + "<Enter>");
        Type("<Enter>");
        EXPECT_EQ(Run(NewProgramDialog), Resume::itemList);
        EXPECT_EQ(Get("init.cfg"),
                  MainMenuFile(homeGroups, Lines({"2", "Notes", "C:\\EDIT\\NOTES.EXE", "C:\\EDIT",
                                                  "Calc", c.location, c.startDir})))
            << c.picked;
    }
}

TEST(ProposedStartDirTest, IsThePickedPathUpToItsLastBackslash) {
    struct Case {
        const char* browsed;
        const char* proposal;
    };
    for (Case c : {Case{"C:\\OUTILS\\CALC.EXE", "C:\\OUTILS"}, Case{"C:\\CALC.EXE", "C:\\"},
                   Case{"C:\\A\\B\\C.BAT", "C:\\A\\B"}, Case{"CALC.EXE", ""}, Case{"", ""},
                   Case{"D:\\CALC.EXE", "D:"}}) {
        EXPECT_EQ(ProposedStartDir(c.browsed), c.proposal) << c.browsed;
    }
}

}  // namespace
