/*
 * Runs the actions of an item's menu (1 edit, 2 delete, 3 add to the favourites) against a small
 * home written to disk and compares the resulting files byte for byte. A round writes the home,
 * enters a level, queues the keys the dialogs will ask for and only then starts the action,
 * because the action consumes those keys while it runs. Positions count from 1 with the groups
 * before the programs, so on the main level 1 to 3 are groups and 4 and 5 are programs. The
 * results are read from the files, from the lists in the shared state and, in some tests, from the
 * screen.
 */
#include "menu/item_actions.h"

#include <map>

#include "dialog_fixture.h"
#include "file_size_limit.h"

namespace fs = std::filesystem;

namespace {

// The order fixes the positions used below: JEUX is 1, OUTILS 2, DIVERS 3. These vectors count
// from 0 while the lists in state count from 1, so mainGroups[0] is state.groups[1].
const std::vector<GroupEntry> mainGroups = {
    {"JEUX", "CASSE-BRIQUES", "11\\"}, {"OUTILS", "", "12\\"}, {"DIVERS", "", "13\\"}};
// Notes is position 4, after the three groups. Its start directory differs on purpose from the
// folder of its location, C:\EDIT, so a test can tell whether the old value was kept or a new one
// proposed.
const std::vector<ProgramEntry> mainPrograms = {{"Notes", "C:\\EDIT\\NOTES.EXE", "C:\\AILLEURS"},
                                                {"Bloc", "C:\\BLOC\\BLOC.EXE", "C:\\BLOC"}};
const std::vector<ProgramEntry> oldFavourites = {{"Ancien", "C:\\ANCIEN.EXE", ""}};
const std::vector<GroupEntry> jeuxGroups = {{"CARTES", "", "11\\21\\"}, {"DES", "", "11\\22\\"}};
const std::vector<ProgramEntry> jeuxPrograms = {{"Calc", "C:\\OUTILS\\CALC.EXE", "C:\\OUTILS"}};

// Builds the whole expected init.cfg: home, groups, programs, favourites and a last 0. A test
// passes only the list it expects to change; the defaults then also prove that the other lists
// stayed as they were.
std::string InitFile(const std::vector<GroupEntry>& groups = mainGroups,
                     const std::vector<ProgramEntry>& programs = mainPrograms,
                     const std::vector<ProgramEntry>& favourites = oldFavourites) {
    return Lines({"C:\\orvane"}) + GroupBlocks(groups) + ProgramBlocks(programs) +
           ProgramBlocks(favourites) + Lines({"0"});
}

// The file expected for 11\: its two header lines, then the sub-groups and the programs. The
// programs are fixed, since no test here changes them.
std::string JeuxFile(const std::vector<GroupEntry>& groups = jeuxGroups) {
    return Lines({"JEUX", "11\\"}) + GroupBlocks(groups) + ProgramBlocks(jeuxPrograms);
}

// Empties a field that opens with a value in it: Erase(4) removes JEUX. Passing more than the
// field holds also serves, as Erase(4) followed by another backspace does for the five letters of
// Notes.
std::string Erase(size_t characters) {
    std::string keys;
    for (size_t k = 0; k < characters; ++k) keys += "<Backspace>";
    return keys;
}

class ItemActionTest : public DialogTest {
protected:
    // The main menu JEUX (11\, with CARTES and DES), OUTILS (12\, empty),
    // DIVERS (13\, one program), the programs Notes and Bloc, one favourite.
    void WriteHome() {
        Put("init.cfg", InitFile());
        Put("Libre.mnu", "0\r\n");
        PutGroup("11\\", "JEUX", GroupBlocks(jeuxGroups) + ProgramBlocks(jeuxPrograms));
        PutGroup("11\\21\\", "CARTES");
        PutGroup("11\\22\\", "DES");
        PutGroup("12\\", "OUTILS");
        // The last argument is what follows the two header lines, so a group with programs alone
        // has to supply the 0 for its sub-groups itself.
        PutGroup("13\\", "DIVERS", "0\r\n" + ProgramBlocks({{"Jeu", "C:\\JEU.EXE", ""}}));
    }

    // Every file below the home, by its relative path.
    std::map<std::string, std::string> HomeFiles() const {
        // Two of these maps compared with == show a changed byte, a lost file and a file left
        // behind alike. The map sorts by name, so the unspecified order of the directory iterator
        // does not matter.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(drive + "/orvane")) {
            std::string name = fs::relative(entry.path(), drive + "/orvane").string();
            // Folders get an entry too; otherwise the loss of an empty one would go unnoticed.
            files[name] = entry.is_regular_file() ? ReadFileBytes(entry.path().string()) : "<dir>";
        }
        return files;
    }

    // Starts one action as the menu would, through state.itemAction. The keys have to be queued
    // before this call.
    int Act(int action, int position) {
        state.itemAction = action;
        // 99 is none of the results expected below, so a call that does not complete also fails
        // the caller's comparison.
        int result = 99;
        EXPECT_TRUE(Returns([&] { result = RunItemAction(position); }));
        return result;
    }
};

// The field starts with the entry's name, the location with its location;
// the start directory proposed is the location's, not the one held.
TEST_F(ItemActionTest, EditingAProgramRewritesItsEntry) {
    struct Case {
        const char* keys[3];  // name, location, start directory
        ProgramEntry edited;
    };
    // The typed name is put into a fixed form: NOTES is stored as Notes, journal as Journal. In
    // the third case the one backspace shortens the location from NOTES.EXE to NOTES.EX, and the
    // start directory still becomes C:\EDIT, not the C:\AILLEURS held before.
    const Case cases[] = {
        {{"<Backspace>NOTES<Enter>", "<Enter>", "<Enter>"},
         {"Notes", "C:\\EDIT\\NOTES.EXE", "C:\\EDIT"}},
        {{"<Backspace>journal<Enter>", "<F1>", "<Enter>"},
         {"Journal", "C:\\JOURNAL\\J.EXE", "C:\\JOURNAL"}},
        {{"<Enter>", "<Backspace>", "<Enter>"}, {"Notes", "C:\\EDIT\\NOTES.EX", "C:\\EDIT"}},
    };
    for (const Case& c : cases) {
        // The round before has changed both the home and the lists in memory, so each case sets
        // them up again.
        Start();
        WriteHome();
        Enter("", 0);
        PutOnDrive("C:\\JOURNAL\\J.EXE");  // C:\ lists JOURNAL first
        ScreenPixels before = Screen();
        std::string nameKeys = c.keys[0];
        // Four backspaces here and the one at the head of the case's keys clear the five letters
        // of Notes. A plain <Enter> keeps the name and must not be preceded by any.
        if (nameKeys != "<Enter>") nameKeys = Erase(4) + nameKeys;
        Type(nameKeys);
        Type(c.keys[1]);
        if (std::string(c.keys[1]) == "<F1>") {
            // Takes the first entry of C:\, the folder JOURNAL, then the first entry in it, J.EXE.
            // The <Enter> that follows accepts the location the browser has filled in.
            PickInBrowser({1, 1});
            Type("<Enter>");
        }
        if (std::string(c.keys[1]) == "<Backspace>") Type("<Enter>");
        Type(c.keys[2]);
        EXPECT_EQ(Act(1, 4), 0) << c.edited.name;
        EXPECT_EQ(state.itemAction, 1);
        // Only the first program may differ; the groups, Bloc and the favourite come from the
        // defaults.
        EXPECT_EQ(Get("init.cfg"), InitFile(mainGroups, {c.edited, mainPrograms[1]}))
            << c.edited.name;
        EXPECT_EQ(state.programs[1].startDir, c.edited.startDir);
        EXPECT_TRUE(Screen() == before) << "the window puts back the screen behind it";
    }
}

TEST_F(ItemActionTest, EditingAProgramToAnotherEntrysNameOrToNothingChangesNothing) {
    // The lower-case bloc still collides with the entry Bloc. The two other inputs stand for
    // giving up and for a name of blanks only.
    for (const char* keys : {"bloc<Enter>", "<Esc>", "  <Enter>"}) {
        Start();
        WriteHome();
        Enter("", 0);
        ScreenPixels before = Screen();
        Type(Erase(5) + keys);
        // Only the duplicate brings up a message, so only that case needs a key to close it and
        // another to leave the field it returns to.
        if (keys[0] == 'b') Type("<Enter>").Wait(0.2).Key("<Esc>");  // the message, then give up
        // The result is 0 even though nothing was edited, so the unchanged file is what shows the
        // refusal.
        EXPECT_EQ(Act(1, 4), 0) << keys;
        EXPECT_EQ(Get("init.cfg"), InitFile()) << keys;
        EXPECT_TRUE(Screen() == before) << keys;
    }
}

// The parent's file and header 1 of the group's own file change; the
// parent's header lines and the group's directory do not.
TEST_F(ItemActionTest, RenamingAGroupChangesItsEntryAndItsOwnHeader) {
    struct Case {
        const char* level;
        int depth;
        int position;
        const char* oldName;
        const char* dir;
    };
    // The same rename on two levels: JEUX is listed in init.cfg, CARTES in the dirinfo.cfg of 11\.
    // This checks that the parent's file is chosen by the level shown.
    for (Case c : {Case{"", 0, 1, "JEUX", "11\\"}, Case{"11\\", 1, 1, "CARTES", "11\\21\\"}}) {
        Start();
        WriteHome();
        Enter(c.level, c.depth);
        std::string groupFileBefore = Get(std::string(c.dir) + "dirinfo.cfg");
        ScreenPixels before = Screen();
        Type(Erase(std::string(c.oldName).size()) + "loisirs<Enter>");
        // This goes to the comment field. CASSE-BRIQUES loses its last S and gets it back, so it
        // stays the same; the empty comment of CARTES has nothing to erase and becomes S.
        Type("<Backspace>S<Enter>");
        EXPECT_EQ(Act(1, c.position), 0);
        std::string groupFile = Get(std::string(c.dir) + "dirinfo.cfg");
        EXPECT_EQ(groupFile, "LOISIRS" + groupFileBefore.substr(groupFileBefore.find("\r\n")))
            << c.dir;
        if (*c.level == '\0') {
            EXPECT_EQ(
                Get("init.cfg"),
                InitFile({{"LOISIRS", "CASSE-BRIQUES", "11\\"}, mainGroups[1], mainGroups[2]}));
            EXPECT_EQ(Get("11\\dirinfo.cfg"), groupFile);
        } else {
            EXPECT_EQ(Get("11\\dirinfo.cfg"),
                      JeuxFile({{"LOISIRS", "S", "11\\21\\"}, jeuxGroups[1]}));
            EXPECT_EQ(Get("init.cfg"), InitFile());
        }
        EXPECT_EQ(state.groupPath, c.level);
        // The list in memory counts from 1, so the position serves directly as its index.
        EXPECT_EQ(state.groups[c.position].name, "LOISIRS");
        EXPECT_TRUE(Screen() == before);
    }
}

TEST_F(ItemActionTest, ARenameToAnotherGroupsNameOrToBlanksChangesNothing) {
    for (const char* keys : {"OUTILS<Enter>", "   <Enter>", "<Esc>"}) {
        Start();
        WriteHome();
        Enter("", 0);
        std::map<std::string, std::string> before = HomeFiles();
        Type(Erase(4) + keys);
        // OUTILS belongs to the second group and brings a message; blanks and <Esc> end the edit
        // without one.
        if (keys[0] == 'O') Type("<Enter>").Wait(0.2).Key("<Esc>");  // the message, then give up
        EXPECT_EQ(Act(1, 1), 0) << keys;
        EXPECT_EQ(HomeFiles(), before) << keys;
    }
    // its own name again is no duplicate
    Start();
    WriteHome();
    Enter("", 0);
    // The first <Enter> keeps the name OUTILS, the second its empty comment. The duplicate check
    // must therefore leave out the entry being edited.
    Type("<Enter>");
    Type("<Enter>");
    EXPECT_EQ(Act(1, 2), 0);
    EXPECT_EQ(Get("init.cfg"), InitFile());
    EXPECT_EQ(Get("12\\dirinfo.cfg"), Lines({"OUTILS", "12\\", "0", "0"}));
}

// A group without sub-groups goes with its directory and all its entries;
// its path is freed for the next new group.
TEST_F(ItemActionTest, DeletingAGroupRemovesItsDirectoryAndFreesItsPath) {
    struct Case {
        int position;
        const char* dir;
        std::vector<GroupEntry> left;
    };
    // OUTILS is empty and DIVERS holds a program; neither has sub-groups, which is what allows the
    // deletion.
    for (const Case& c : {Case{2, "12", {mainGroups[0], mainGroups[2]}},
                          Case{3, "13", {mainGroups[0], mainGroups[1]}}}) {
        Start();
        WriteHome();
        Enter("", 0);
        Type("o");
        EXPECT_EQ(Act(2, c.position), 0);
        EXPECT_EQ(state.itemAction, 2);
        EXPECT_FALSE(Exists(c.dir)) << c.dir;
        EXPECT_EQ(Get("init.cfg"), InitFile(c.left));
        // Libre.mnu holds a count and then the freed paths. Deleting OUTILS turns 0 into 1
        // followed by 12\, with the final backslash that the case leaves out for the Exists check.
        EXPECT_EQ(Get("Libre.mnu"), Lines({"1", std::string(c.dir) + "\\"}));
        EXPECT_EQ(state.groupCount, 2);
    }
}

TEST_F(ItemActionTest, DeletingAProgramAsksFirst) {
    struct Case {
        const char* answer;
        int result;
        int itemAction;
        std::vector<ProgramEntry> left;
    };
    // Declining is told apart twice: the call gives -5 instead of 0, and itemAction falls back to
    // 0 instead of staying 2.
    for (const Case& c : {Case{"o", 0, 2, {mainPrograms[1]}}, Case{"n", -5, 0, mainPrograms}}) {
        Start();
        WriteHome();
        Enter("", 0);
        Type(c.answer);
        EXPECT_EQ(Act(2, 4), c.result);
        EXPECT_EQ(state.itemAction, c.itemAction);
        EXPECT_EQ(Get("init.cfg"), InitFile(mainGroups, c.left)) << c.answer;
        // A program has no directory of its own, so deleting one frees no path.
        EXPECT_EQ(Get("Libre.mnu"), "0\r\n");
    }
}

// Sub-groups, a file of the user's, a dir the system did not make (or one of
// another level): an "Erreur" message and not a byte changes.
TEST_F(ItemActionTest, AGroupThatCannotGoSafelyIsKept) {
    struct Case {
        const char* why;
        int position;
        const char* dir;  // replaces the third group's dir
        bool asked;       // the confirmation comes before the refusal
        int result;       // the sub-group check ends with 0, the others with the message's
    };
    for (const Case& c :
         {Case{"sub-groups", 1, "13\\", true, 0}, Case{"a user's file", 3, "13\\", true, -2},
          Case{"a dir above the home", 3, "..\\", false, -2},
          Case{"a dir of another level", 3, "11\\21\\", false, -2}}) {
        Start();
        WriteHome();
        Put("13\\LISEZMOI.TXT", "mes notes\r\n");
        Put("init.cfg", InitFile({mainGroups[0], mainGroups[1], {"DIVERS", "", c.dir}}));
        Enter("", 0);
        std::map<std::string, std::string> before = HomeFiles();
        // The two bad dirs are refused before the question, so an answer is queued only where the
        // question appears. The <Enter> after it closes the error message.
        if (c.asked) Type("o");
        Type("<Enter>");
        EXPECT_EQ(Act(2, c.position), c.result) << c.why;
        EXPECT_EQ(state.itemAction, 0) << c.why;
        EXPECT_EQ(HomeFiles(), before) << c.why;
    }
}

// As the manager calls it: the files only, and a cause naming the group.
TEST_F(ItemActionTest, DeleteEntryRefusesAGroupHoldingOtherFiles) {
    WriteHome();
    Put("12\\LISEZMOI.TXT", "mes notes\r\n");
    Enter("", 0);
    std::map<std::string, std::string> before = HomeFiles();
    // Called directly, the refusal comes back as false with its cause in state.fileError. No keys
    // are queued, as no box is expected.
    EXPECT_FALSE(DeleteEntry("", 1, 2, state.groupCount, state.programCount));
    EXPECT_NE(state.fileError.find("\"OUTILS\""), std::string::npos) << state.fileError;
    EXPECT_EQ(HomeFiles(), before);

    // With the extra file gone the same call succeeds, which shows that this file alone was the
    // obstacle.
    fs::remove(HomePath("12\\LISEZMOI.TXT"));
    ASSERT_TRUE(DeleteEntry("", 1, 2, state.groupCount, state.programCount)) << state.fileError;
    EXPECT_EQ(state.groupCount, 3) << "the lists in memory are left as they were";
    EXPECT_FALSE(Exists("12"));
}

TEST_F(ItemActionTest, AddingToTheFavouritesFromInsideAGroup) {
    WriteHome();
    Enter("11\\", 1);
    EXPECT_EQ(Act(3, 3), 0);
    EXPECT_EQ(state.itemAction, 3);
    // Favourites live in init.cfg whatever level is shown, and the new one goes after those
    // already there.
    EXPECT_EQ(Get("init.cfg"),
              InitFile(mainGroups, mainPrograms, {oldFavourites[0], jeuxPrograms[0]}));
    EXPECT_EQ(state.favouriteCount, 2);
    EXPECT_EQ(state.groupPath, "11\\");
    EXPECT_EQ(state.programs[1].name, "Calc") << "the group's lists are loaded again";
    EXPECT_EQ(Get("11\\dirinfo.cfg"), JeuxFile());
}

TEST_F(ItemActionTest, AFavouriteIsRefusedForAGroupAFullListOrOneAlreadyThere) {
    std::vector<ProgramEntry> full;
    // Thirty favourites fill the list; one more must be refused.
    for (int k = 1; k <= 30; ++k) full.push_back({"Fav" + std::to_string(k), "F.EXE", ""});
    struct Case {
        const char* why;
        int position;
        std::vector<ProgramEntry> favourites;
        int itemAction;
    };
    // The duplicate has the name and location of Notes but another start directory, so a different
    // start directory does not make it a new favourite. It is also the one refusal that leaves
    // itemAction at 3.
    for (const Case& c :
         {Case{"a group", 2, oldFavourites, 0}, Case{"full", 4, full, 0},
          Case{"already there", 4, {{"Notes", "C:\\EDIT\\NOTES.EXE", "C:\\AUTRE"}}, 3}}) {
        Start();
        WriteHome();
        Put("init.cfg", InitFile(mainGroups, mainPrograms, c.favourites));
        Enter("", 0);
        Type("<Enter>");
        EXPECT_EQ(Act(3, c.position), -2) << c.why;
        EXPECT_EQ(state.itemAction, c.itemAction) << c.why;
        EXPECT_EQ(Get("init.cfg"), InitFile(mainGroups, mainPrograms, c.favourites)) << c.why;
    }
}

// A write that fails part-way (the file size limit stands for a full disk):
// the message, every file of the home as it was, memory read again.
TEST_F(ItemActionTest, AFailedWriteLeavesTheHomeAsItWas) {
    struct Case {
        const char* what;
        int action;
        int position;
        std::vector<std::string> keys;
        rlim_t limit;
    };
    // The limit, in bytes, picks the write that fails. The new Libre.mnu takes 8 bytes, so a limit
    // of 1 stops it and 20 lets it through to fail on init.cfg. Likewise the file of OUTILZ takes
    // 19 bytes and passes under 40, after which init.cfg is too long; the group's file, already
    // written, must then be put back.
    const Case cases[] = {
        {"delete, Libre.mnu", 2, 2, {"o"}, 1},
        {"delete, init.cfg", 2, 2, {"o"}, 20},
        {"favourite", 3, 4, {}, 1},
        {"edit program", 1, 4, {"<Enter>", "<Enter>", "<Enter>"}, 1},
        {"edit group, its file", 1, 2, {"<Backspace>Z<Enter>", "X<Enter>"}, 1},
        {"edit group, init.cfg", 1, 2, {"<Backspace>Z<Enter>", "X<Enter>"}, 40},
    };
    for (const Case& c : cases) {
        Start();
        WriteHome();
        Enter("", 0);
        std::map<std::string, std::string> before = HomeFiles();
        for (const std::string& keys : c.keys) Type(keys);
        Type("<Enter>");  // the message
        state.itemAction = c.action;
        // The limit covers the action alone; the home was written before it, without a limit.
        bool returned =
            WithFileSizeLimit(c.limit, [&] { return Returns([&] { RunItemAction(c.position); }); });
        EXPECT_TRUE(returned) << c.what;
        EXPECT_EQ(HomeFiles(), before) << c.what;
        EXPECT_EQ(state.favouriteCount, 1) << c.what;
        EXPECT_EQ(state.groupCount, 3) << c.what;
        // The edits typed above would have left X as the comment and C:\EDIT as the start
        // directory. The old values show that memory does not run ahead of the files.
        EXPECT_EQ(state.groups[2].comment, "") << c.what;
        EXPECT_EQ(state.programs[1].startDir, "C:\\AILLEURS") << c.what;
    }
}

TEST_F(ItemActionTest, OtherActionsAndPositionsOutsideTheLevelDoNothing) {
    WriteHome();
    Enter("", 0);
    std::map<std::string, std::string> before = HomeFiles();
    state.itemAction = 0;
    EXPECT_EQ(RunItemAction(1), 0);
    state.itemAction = 7;
    // An unknown action is handed back as the result, here 7, without asking anything.
    EXPECT_EQ(RunItemAction(1), 7);
    // The level has five entries, so 0 and 6 lie just outside on either side. The pending action
    // is cleared, so it cannot run later on another entry.
    for (int position : {0, 6}) {
        state.itemAction = 2;
        EXPECT_EQ(RunItemAction(position), 0);
        EXPECT_EQ(state.itemAction, 0);
    }
    EXPECT_EQ(HomeFiles(), before);
}

}  // namespace
