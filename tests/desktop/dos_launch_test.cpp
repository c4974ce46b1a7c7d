// DOS programs launched from the menu of the whole program, in the real DOS
// emulator (DOSBox, headless): their output is in the emulator's window, so
// the programs here write files, and the files are checked.

#include <gtest/gtest.h>

#include <filesystem>

#include "desktop_fixture.h"

namespace fs = std::filesystem;

namespace {

// A .COM that writes its command tail (PSP:80h, the length, then the bytes
// from 81h) to QUEUE.TXT in the current directory.
const std::string tailWriter = std::string(
                                   "\xb4\x3c"          // mov ah,3Ch      create the file
                                   "\x31\xc9"          // xor cx,cx
                                   "\xba\x23\x01"      // mov dx,name
                                   "\xcd\x21"          // int 21h
                                   "\x72\x13"          // jc done
                                   "\x89\xc3"          // mov bx,ax
                                   "\xb4\x40"          // mov ah,40h      write the tail
                                   "\x30\xed"          // xor ch,ch
                                   "\x8a\x0e\x80\x00"  // mov cl,[80h]
                                   "\xba\x81\x00"      // mov dx,81h
                                   "\xcd\x21"          // int 21h
                                   "\xb4\x3e"          // mov ah,3Eh      close it
                                   "\xcd\x21"          // int 21h
                                   "\xb8\x00\x4c"      // done: mov ax,4C00h
                                   "\xcd\x21"          // int 21h
                                   "QUEUE.TXT",
                                   35 + 9) +
                               '\0';

const std::string returnLine = "Pressez une touche ou cliquez pour retourner sur Vyr Orvane.";

std::string ClickItem(int n) {
    Spot spot = ItemSpot(n);
    return "click " + std::to_string(spot.x) + " " + std::to_string(spot.y) + "\n";
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

class DosLaunch : public ::testing::Test {
protected:
    void SetUp() override { userHome = MakeScratchDir("user-home"); }
    // The user's home directory is a scratch one, so that what the
    // emulator might leave there is seen.
    RunResult Run(const std::string& drive, const std::string& script,
                  std::vector<std::string> environment = {}) {
        environment.push_back("HOME=" + userHome);
        return RunOrvane({"--drive", "C=" + drive}, "wait 1\n" + script, environment);
    }
    // Runs the first two entries with a stand-in emulator first on the path
    // that notes any start; the first line each leaves on the text screen.
    struct TwoRuns {
        bool emulatorStarted = false;
        std::string firstLine, secondLine;
    };
    TwoRuns RunTheFirstTwoEntries(const std::string& drive) {
        std::string bin = MakeScratchDir("bin");
        WriteFileBytes(bin + "/dosbox", "#!/bin/sh\ntouch " + drive + "/started\n");
        fs::permissions(bin + "/dosbox", fs::perms::owner_all);
        std::string dir = MakeScratchDir("screens");
        RunResult run =
            Run(drive,
                ClickItem(1) + "wait 1\ntext " + dir + "/first.txt\nkey x\nwait 1\n" +
                    ClickItem(2) + "wait 1\ntext " + dir + "/second.txt\nkey x\nwait 1\n",
                {"PATH=" + bin + ":/usr/bin:/bin"});
        EXPECT_EQ(run.status, 0) << run.err;
        return {fs::exists(drive + "/started"), FirstLine(ReadFileBytes(dir + "/first.txt")),
                FirstLine(ReadFileBytes(dir + "/second.txt"))};
    }
    std::string userHome;
};

TEST_F(DosLaunch, BatchAndComRunFromTheMenuInTheirStartDirectoryWithTheirArguments) {
    std::string drive =
        MakeDesktopDrive("drive", {},
                         {{"Ecrit", "C:\\OUTILS\\ECRIT.BAT un  deux", "C:\\TRAVAIL"},
                          {"Queue", "c:\\outils\\queue.com  a   b  c", "C:\\TRAVAIL\\ICI"}});
    WriteFileBytes(drive + "/outils/ECRIT.BAT",
                   "@echo off\r\necho [%1] [%2]>>SORTIE.TXT\r\ncd>>SORTIE.TXT\r\n");
    WriteFileBytes(drive + "/outils/queue.com", tailWriter);
    fs::create_directories(drive + "/TRAVAIL/ici");
    std::string dir = MakeScratchDir("screens");

    RunResult run = Run(drive, ClickItem(1) + "wait 20\ntext " + dir + "/bat.txt\nkey r\n" +
                                   "wait 20\nkey x\nwait 1\n" + ClickItem(2) + "wait 20\ntext " +
                                   dir + "/com.txt\nkey x\nwait 1\nshot " + dir + "/menu.png\n");

    ASSERT_EQ(run.status, 0) << run.err;
    // R ran the batch file a second time, from the same directory.
    EXPECT_EQ(ReadFileBytes(drive + "/TRAVAIL/SORTIE.TXT"),
              "[un] [deux]\r\nC:\\TRAVAIL\r\n[un] [deux]\r\nC:\\TRAVAIL\r\n");
    EXPECT_EQ(ReadFileBytes(drive + "/TRAVAIL/ici/QUEUE.TXT"), "  a   b  c");
    for (const char* screen : {"/bat.txt", "/com.txt"}) {
        std::string text = ReadFileBytes(dir + screen);
        EXPECT_NE(text.find(returnLine), std::string::npos) << text;
    }
    EXPECT_EQ(ReadPng(dir + "/menu.png").height, 480);  // the main screen again
    EXPECT_TRUE(fs::is_empty(userHome)) << "the emulator wrote into the user's home";
    EXPECT_TRUE(fs::exists(drive + "/orvane/dosbox.conf"));
}

// Refused entries never start the emulator.
TEST_F(DosLaunch, QuotesAndSemicolonsInTheArgumentsAreRefusedAndNothingRuns) {
    std::string drive = MakeDesktopDrive(
        "drive", {},
        {{"Guillemet", "C:\\JEU.EXE \"a b\"", ""}, {"Point-virgule", "C:\\JEU.EXE a;DEL *.*", ""}});
    WriteFileBytes(drive + "/JEU.EXE", "");

    TwoRuns runs = RunTheFirstTwoEntries(drive);
    EXPECT_FALSE(runs.emulatorStarted);
    EXPECT_EQ(runs.firstLine, "Commande DOS refusée, caractère interdit: \"");
    EXPECT_EQ(runs.secondLine, "Commande DOS refusée, caractère interdit: ;");
}

// Of two names that differ only in case the emulator shows whichever it
// reads second under a made-up short name; neither the program nor the
// start directory is sure to be the one meant, so nothing starts.
TEST_F(DosLaunch, NamesThatDifferOnlyInCaseAreRefusedAndNothingRuns) {
    std::string drive = MakeDesktopDrive(
        "drive", {},
        {{"Programme", "C:\\JEUX\\JEU.COM", "C:\\"}, {"Repertoire", "C:\\OUTIL.COM", "C:\\jeux"}});
    for (const char* file : {"/JEUX/JEU.COM", "/jeux/JEU.COM", "/OUTIL.COM"})
        WriteFileBytes(drive + file, "");

    TwoRuns runs = RunTheFirstTwoEntries(drive);
    EXPECT_FALSE(runs.emulatorStarted);
    EXPECT_EQ(runs.firstLine, "Nom ambigu sous DOS (un autre ne diffère que par la casse): JEUX");
    EXPECT_EQ(runs.secondLine, "Nom ambigu sous DOS (un autre ne diffère que par la casse): jeux");
}

// Neither dosbox on the path nor the emulator chosen on the command line.
TEST_F(DosLaunch, WithoutTheEmulatorAFrenchLineAndTheMenuComesBack) {
    std::string drive = MakeDesktopDrive("drive", {}, {{"Jeu", "C:\\JEU.EXE", ""}});
    WriteFileBytes(drive + "/JEU.EXE", "");
    struct Case {
        std::vector<std::string> options;
        std::string line;
    };
    const Case cases[] = {
        {{}, "émulateur DOS introuvable: dosbox"},
        {{"--dos-emulator", "autre-dos"}, "émulateur DOS introuvable: autre-dos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string dir = MakeScratchDir("screens");
        std::vector<std::string> arguments = {"--drive", "C=" + drive};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        RunResult run = RunOrvane(arguments,
                                  "wait 1\n" + ClickItem(1) + "wait 1\ntext " + dir +
                                      "/text.txt\nkey x\nwait 1\nshot " + dir + "/menu.png\n",
                                  {"HOME=" + userHome, "PATH=" + MakeScratchDir("empty-bin")});

        ASSERT_EQ(run.status, 0) << run.err;
        std::string text = ReadFileBytes(dir + "/text.txt");
        EXPECT_EQ(FirstLine(text), c.line);
        EXPECT_NE(text.find(returnLine), std::string::npos) << text;
        EXPECT_EQ(ReadPng(dir + "/menu.png").height, 480);
    }
}

}  // namespace
