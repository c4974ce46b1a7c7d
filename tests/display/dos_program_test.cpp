// Which locations are DOS programs, what may reach the DOS emulator, and
// the emulator's command line for a program on the drive.

#include "display/dos_program.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "display/dos_emulator.h"
#include "display/machine.h"
#include "fake_host.h"
#include "support/scripted_host.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// For a location that is no DOS program, both strings are expected empty. Otherwise the arguments
// keep their leading blanks, so program and arguments can be joined again unchanged.
struct ClassifyCase {
    std::string location;
    bool isDosProgram;
    bool isBatch;
    std::string program;
    std::string arguments;
};

TEST(ClassifyLocation, TellsDosProgramsByTheirFirstWord) {
    // Blanks may belong to the path, as in "C:\Mes jeux\Casse briques.exe". Yet "C:\OUTILS\sauve
    // C:\JEU.EXE" is not a DOS program: an .EXE further along the line may be an argument of
    // another command. Paths with forward slashes are left to the shell even when they end in .bat
    // or .com.
    const ClassifyCase cases[] = {
        {"C:\\JEUX\\GAME.EXE", true, false, "C:\\JEUX\\GAME.EXE", ""},
        {"c:\\jeux\\tool.com /a", true, false, "c:\\jeux\\tool.com", " /a"},
        {"C:\\RUN.Bat  un   deux", true, true, "C:\\RUN.Bat", "  un   deux"},
        {"  GAME.EXE\tx", true, false, "GAME.EXE", "\tx"},
        {"\\OUTILS\\CALC.eXe", true, false, "\\OUTILS\\CALC.eXe", ""},
        {"C:\\Mes jeux\\Casse briques.exe -x", true, false, "C:\\Mes jeux\\Casse briques.exe",
         " -x"},
        {"C:\\OUTILS\\sauve C:\\JEU.EXE", false, false, "", ""},
        {"C:\\OUTILS\\sauve -o JEU.EXE", false, false, "", ""},
        {"C:\\OUTILS\\lance.sh JEU.EXE", false, false, "", ""},
        {"C:\\OUTILS\\sauve tout", false, false, "", ""},
        {"C:\\JEUX\\GAME.EXE2", false, false, "", ""},
        {".exe", false, false, "", ""},
        {"wine C:\\JEUX\\GAME.EXE", false, false, "", ""},
        {"./setup.bat", false, false, "", ""},
        {"/usr/games/x.com", false, false, "", ""},
        {"ls -l", false, false, "", ""},
        {"", false, false, "", ""},
    };
    for (const ClassifyCase& c : cases) {
        SCOPED_TRACE(c.location);
        DosProgramLine line = ClassifyLocation(c.location);
        EXPECT_EQ(line.isDosProgram, c.isDosProgram);
        EXPECT_EQ(line.isBatch, c.isBatch);
        EXPECT_EQ(line.program, c.program);
        EXPECT_EQ(line.arguments, c.arguments);
    }
}

TEST(RefusedCharacter, FindsWhatWouldChangeTheEmulatorsCommandLine) {
    // Positions count from 0. "C:\A.EXE " takes 9 characters, so a quote right after it is at 9
    // and the semicolon in "a;b" at 10. npos means nothing is refused; tabs, redirections and
    // accented bytes pass.
    const std::pair<std::string, size_t> cases[] = {
        {"C:\\A.EXE /x  y\tz <IN >OUT", std::string::npos},
        {"C:\\A.EXE \x82t\x82", std::string::npos},
        {"C:\\A.EXE \"x", 9},
        {"C:\\A.EXE a;b", 10},
        {"C:\\A.EXE 100%", 12},
        {"C:\\A.EXE a\nEXIT", 10},
        {"C:\\A.EXE a\rb", 10},
        {std::string("C:\\A.EXE \x1b"), 9},
    };
    for (const auto& [text, position] : cases) EXPECT_EQ(RefusedCharacter(text), position) << text;
}

TEST(IsShortName, AcceptsOnlyNamesTheEmulatorShowsAsTheyAre) {
    // "12345678.123" is the longest form accepted, eight characters and three. One more on either
    // side, a second dot, or a dot at the start or end is refused below.
    for (const char* name : {"GAME.EXE", "game.exe", "A", "12345678.123", "JEU_2-B.C", "$~!.{}"})
        EXPECT_TRUE(IsShortName(name)) << name;
    for (const char* name : {"", "123456789.EXE", "GAME.EXEC", "Mes Jeux", "A.B.C", "GAME.",
                             ".profile", "JEU%.EXE", "JEU;.EXE", "jeu\xc3\xa9.exe", "A+B.EXE"})
        EXPECT_FALSE(IsShortName(name)) << name;
}

class PlanDosRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        drive = MakeScratchDir("drive");
        // duo.exe and DUO.EXE are two files only on a case-sensitive file system, which the
        // ambiguous name case depends on.
        for (const char* file : {"orvane/x", "JEUX/GAME.EXE", "jeux2/run.bat", "Mes Jeux/A.EXE",
                                 "JEUX/Programme.exe", "JEUX3/duo.exe", "JEUX3/DUO.EXE"})
            WriteFileBytes(drive + "/" + file, "");
        ResetMachine(&host, drive);
    }
    // /bin/true merely has to exist as a program, so that a missing emulator does not hide the
    // refusal a test is after.
    DosRun Plan(const std::string& location, const std::string& emulator = "/bin/true") {
        return PlanDosRun(ClassifyLocation(location), emulator, "C:\\orvane\\dosbox.conf");
    }
    FakeHost host;
    std::string drive;
};

TEST_F(PlanDosRunTest, MountsTheDriveEntersTheDirectoryRunsTheProgramAndLeaves) {
    // The current directory differs from the program's folder, which shows that the CD line
    // follows the former.
    ASSERT_TRUE(ChangeDirectory("C:\\JEUX2"));
    DosRun run = Plan("c:\\jeux\\game.exe  a   b");
    ASSERT_EQ(run.refusal, "");
    // One -c carries one emulator command, and their order matters: C: exists only after the
    // mount, CD must precede the program, and EXIT comes last so the emulator closes when the
    // program ends. The path comes out in capitals, while the blanks between the arguments stay as
    // typed.
    const std::vector<std::string> expected = {"/bin/true",
                                               "-conf",
                                               drive + "/orvane/dosbox.conf",
                                               "-c",
                                               "mount c \"" + drive + "\"",
                                               "-c",
                                               "C:",
                                               "-c",
                                               "CD \\JEUX2",
                                               "-c",
                                               "C:\\JEUX\\GAME.EXE  a   b",
                                               "-c",
                                               "EXIT"};
    EXPECT_EQ(run.arguments, expected);
    EXPECT_TRUE(run.environment.empty());  // a window: the emulator opens its own
}

TEST_F(PlanDosRunTest, ABatchFileRunsThroughCallFromTheRoot) {
    ASSERT_TRUE(ChangeDirectory("C:\\"));
    DosRun run = Plan("C:\\JEUX2\\RUN.BAT x");
    ASSERT_EQ(run.refusal, "");
    // Makes the fixed indexes below valid: 0 to 2 are the emulator and its configuration, then -c
    // and its command alternate, with CD at 8 and the program at 10.
    ASSERT_EQ(run.arguments.size(), 13u);
    EXPECT_EQ(run.arguments[8], "CD \\");
    // In DOS, a batch file started from another without CALL does not return to it, and the EXIT
    // after it would not be reached.
    EXPECT_EQ(run.arguments[10], "CALL C:\\JEUX2\\RUN.BAT x");
}

TEST_F(PlanDosRunTest, HeadlessTheEmulatorGetsDummyVideoAndSound) {
    // Replaces the fixture's host for this plan. SDL's dummy drivers need neither a display nor a
    // sound device.
    ScriptedHost headless;
    StartOnHost(headless, drive);
    DosRun run = Plan("C:\\JEUX\\GAME.EXE");
    ASSERT_EQ(run.refusal, "");
    EXPECT_EQ(run.environment,
              (std::vector<std::string>{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}));
}

TEST_F(PlanDosRunTest, RefusesWhatTheEmulatorCannotRunAsWritten) {
    // Messages name the spelling on disk, not the one typed: PROGRAMME.EXE is refused as
    // Programme.exe. A short alias such as MESJEU~1 is not matched to "Mes Jeux" and counts as not
    // found. The 127 letters are one over the limit of 126.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\JEUX\\GAME.EXE \"a\"",
         "Commande DOS refus\x82"
         "e, caract\x8are interdit: \""},
        {"C:\\JEUX\\GAME.EXE a;b",
         "Commande DOS refus\x82"
         "e, caract\x8are interdit: ;"},
        {"C:\\JEUX\\GAME.EXE %PATH%",
         "Commande DOS refus\x82"
         "e, caract\x8are interdit: %"},
        {"C:\\JEUX\\GAME.EXE a\r\nDEL *.*",
         "Commande DOS refus\x82"
         "e, caract\x8are interdit: saut de ligne"},
        {"C:\\JEUX\\GAME.EXE " + std::string(127, 'a'),
         "Arguments trop longs pour DOS (126 caract\x8ares au plus)"},
        {"C:\\JEUX\\ABSENT.EXE", "Programme DOS introuvable: C:\\JEUX\\ABSENT.EXE"},
        {"D:\\GAME.EXE", "Programme DOS introuvable: D:\\GAME.EXE"},
        {"C:\\MESJEU~1\\A.EXE", "Programme DOS introuvable: C:\\MESJEU~1\\A.EXE"},
        {"C:\\JEUX\\PROGRAMME.EXE",
         "Nom inaccessible sous DOS (8 + 3 caract\x8ares): Programme.exe"},
        {"C:\\Mes Jeux\\A.EXE x", "Nom inaccessible sous DOS (8 + 3 caract\x8ares): Mes Jeux"},
        {"C:\\JEUX3\\DUO.EXE",
         "Nom ambigu sous DOS (un autre ne diff\x8are que par la casse): DUO.EXE"},
    };
    for (const auto& [location, refusal] : cases) {
        SCOPED_TRACE(location);
        DosProgramLine line = ClassifyLocation(location);
        DosRun run = PlanDosRun(line, "/bin/true", "C:\\orvane\\dosbox.conf");
        EXPECT_EQ(run.refusal, refusal);
        EXPECT_TRUE(run.arguments.empty());
    }
}

TEST_F(PlanDosRunTest, AStartDirectoryOutOfReachIsRefused) {
    ASSERT_TRUE(ChangeDirectory("C:\\Mes Jeux"));
    // The program itself can be reached; the refusal comes from the directory that the CD line
    // would have to enter.
    EXPECT_EQ(Plan("C:\\JEUX\\GAME.EXE").refusal,
              "Nom inaccessible sous DOS (8 + 3 caract\x8ares): Mes Jeux");
}

TEST_F(PlanDosRunTest, ADriveTheMountLineCannotHoldIsRefused) {
    // The mount command puts the drive's path in double quotes, so a quote inside the path would
    // end it early.
    std::string odd = MakeScratchDir("100%") + "/a\"b";
    WriteFileBytes(odd + "/GAME.EXE", "");
    ResetMachine(&host, odd);
    EXPECT_EQ(Plan("C:\\GAME.EXE").refusal,
              "Lecteur C: impossible \x85 monter dans l'\x82mulateur DOS: " + odd);
}

TEST_F(PlanDosRunTest, AMissingEmulatorIsNamed) {
    // A bare name, an absolute path and an empty name must all end in the same message.
    for (const char* emulator : {"orvane-no-such-emulator", "/nowhere/dosbox", ""}) {
        DosRun run = Plan("C:\\JEUX\\GAME.EXE", emulator);
        EXPECT_EQ(run.refusal, std::string("\x82mulateur DOS introuvable: ") + emulator);
        EXPECT_TRUE(run.arguments.empty());
    }
}

TEST_F(PlanDosRunTest, TheEmulatorIsFoundOnThePath) {
    fs::create_directories(drive + "/bin");
    WriteFileBytes(drive + "/bin/fakedos", "#!/bin/sh\n");
    fs::permissions(drive + "/bin/fakedos", fs::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The folder comes after one that does not exist and an empty entry, and the search has to get
    // past both.
    setenv("PATH", ("/nowhere::" + drive + "/bin").c_str(), 1);
    DosRun run = Plan("C:\\JEUX\\GAME.EXE", "fakedos");
    // Restored before the assertions, because a failed ASSERT leaves the test at once and would
    // hand the changed PATH to later tests.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_EQ(run.refusal, "");
    EXPECT_EQ(run.arguments[0], drive + "/bin/fakedos");
}

TEST_F(PlanDosRunTest, TheConfigurationIsWrittenOnceAndThenLeftAsTheUserMadeIt) {
    fs::create_directories(drive + "/bin");
    WriteFileBytes(drive + "/bin/fakedos", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
    fs::permissions(drive + "/bin/fakedos", fs::perms::owner_all);
    SetTextMode();
    DosProgramLine line = ClassifyLocation("C:\\JEUX\\GAME.EXE");
    ASSERT_EQ(RunDosProgram(line, drive + "/bin/fakedos", "C:\\orvane\\dosbox.conf"), "");
    EXPECT_EQ(ReadFileBytes(drive + "/orvane/dosbox.conf"), DosEmulatorConfiguration());
    // The line feeds at both ends make the match cover whole arguments. Reading the file right
    // away also relies on RunDosProgram having waited for the child.
    EXPECT_NE(
        ReadFileBytes(drive + "/bin/fakedos.args").find("\n-c\nC:\\JEUX\\GAME.EXE\n-c\nEXIT\n"),
        std::string::npos);
    // Differs from the default configuration, so a second run that wrote its own again would show.
    WriteFileBytes(drive + "/orvane/dosbox.conf", "[cpu]\ncycles=max\n");
    ASSERT_EQ(RunDosProgram(line, drive + "/bin/fakedos", "C:\\orvane\\dosbox.conf"), "");
    EXPECT_EQ(ReadFileBytes(drive + "/orvane/dosbox.conf"), "[cpu]\ncycles=max\n");
}

}  // namespace
