// The data files in data/home against their readable sources in data/src and
// the generator that turns one into the other; and the committed fonts
// against the layout that has to hold their texts.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "display/drawing_data.h"
#include "display/text.h"
#include "support/scripted_host.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path sourceRoot = fs::path(ORVANE_SOURCE_DIR) / "data" / "src";
const fs::path homeRoot = fs::path(ORVANE_SOURCE_DIR) / "data" / "home";

// A status of -1 means the tool never started. Otherwise it is the exit code, or 128 plus the
// signal number if a signal ended the tool.
struct ToolRun {
    int status = -1;
    std::string err;
};

// Starts the generator directly, without a shell, and waits for it, so its output is complete on
// return. Standard error goes to a file beside outDir: for out/home that is out/home-stderr.txt.
// The parent of outDir must therefore exist, while outDir itself need not.
ToolRun RunMakeData(const fs::path& sourceDir, const fs::path& outDir) {
    fs::path errPath = outDir.parent_path() / (outDir.filename().string() + "-stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<std::string> args = {MAKE_DATA_BINARY, sourceDir.string(), outDir.string()};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change or go away before the spawn.
    // The reference is not const because argv takes char*.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ToolRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.err = ReadFileBytes(errPath.string());
    return run;
}

// Line feeds are dropped and carriage returns stay. A file that cannot be opened gives an empty
// list, so callers check the size or the search result before they index.
std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Ends the last line with a line feed too, even if the file it was read from had none there.
void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    WriteFileBytes(path.string(), text);
}

// A source folder holding a copy of the real font sources and no pictures.
fs::path CopyFontSources(const std::string& name) {
    fs::path dir = MakeScratchDir(name);
    fs::create_directories(dir / "fonts");
    for (const char* font : {"small.txt", "large.txt"}) {
        fs::copy_file(sourceRoot / "fonts" / font, dir / "fonts" / font);
    }
    return dir;
}

TEST(DataFilesTest, CommittedFilesAreWhatTheSourcesGive) {
    fs::path out = fs::path(MakeScratchDir("out")) / "home";
    ToolRun run = RunMakeData(sourceRoot, out);
    ASSERT_EQ(run.status, 0) << run.err;

    std::vector<std::string> names = {"Font.dat", "Mainfont.pkf"};
    if (fs::is_directory(sourceRoot / "pictures")) {
        // The expected names come from the source folder, so a new picture is compared without a
        // change here.
        for (const auto& entry : fs::directory_iterator(sourceRoot / "pictures")) {
            if (entry.path().extension() == ".txt")
                names.push_back(entry.path().stem().string() + ".pkb");
        }
    }
    // stem() removes only the last extension: T.COM.txt becomes DOS/T.COM.
    for (const auto& entry : fs::directory_iterator(sourceRoot / "dos"))
        names.push_back("DOS/" + entry.path().stem().string());
    for (const auto& name : names) {
        std::string generated = ReadFileBytes((out / name).string());
        // Checked apart, because two empty files would compare equal below.
        EXPECT_FALSE(generated.empty()) << name;
        // EXPECT_TRUE on the comparison keeps the binary contents out of the failure message,
        // which EXPECT_EQ would print.
        EXPECT_TRUE(generated == ReadFileBytes((homeRoot / name).string()))
            << "data/home/" << name << " is not what data/src gives; regenerate it with make_data";
    }
}

class CommittedFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the loads, which give bare file names and rely on the home folder set
        // here. A failed ASSERT in SetUp keeps the test body from running on fonts that were not
        // loaded.
        StartOnHost(host, homeRoot.string());
        ASSERT_TRUE(LoadSmallFont("Font.dat", loadCause)) << loadCause;
        ASSERT_TRUE(LoadLargeFont("Mainfont.pkf", loadCause)) << loadCause;
    }
    ScriptedHost host;
};

TEST_F(CommittedFontsTest, EveryGlyphButTheBlankHasInk) {
    // Dots are counted from row 1 and column 1. Index 0 is left out because it does not hold dots;
    // the large font keeps the width of a glyph at [0][0].
    auto smallInk = [](int glyph) {
        int dots = 0;
        for (int row = 1; row <= 8; ++row) {
            for (int column = 1; column <= 6; ++column)
                dots += Drawing().smallFont[glyph][row][column] == 1;
        }
        return dots;
    };
    auto largeInk = [](int glyph) {
        int dots = 0;
        for (int row = 1; row <= 11; ++row) {
            for (int column = 1; column <= 11; ++column)
                dots += Drawing().largeFont[glyph][row][column] == 1;
        }
        return dots;
    };
    // Small glyphs are numbered from code 33, so 1 to 93 stand for codes 33 to 125.
    for (int glyph = 1; glyph <= 93; ++glyph)
        EXPECT_GT(smallInk(glyph), 0) << "small, code " << glyph + 32;
    // Large glyphs start one code earlier: glyph 1 is code 32, the space, and must stay blank.
    // Glyphs 2 to 121 are codes 33 to 152, which takes in accented letters such as code 82 hex.
    EXPECT_EQ(largeInk(1), 0);
    for (int glyph = 2; glyph <= 121; ++glyph)
        EXPECT_GT(largeInk(glyph), 0) << "large, code " << glyph + 31;
    // Entry 0 is no character, since the space is entry 1. Its corner cell must lie between 9 and
    // 11, no more than the 11 rows read per glyph above.
    EXPECT_GE(Drawing().largeFont[0][0][0], 9);
    EXPECT_LE(Drawing().largeFont[0][0][0], 11);
}

struct PanelCaption {
    std::string text;
    int x;  // left edge of its button
};

TEST_F(CommittedFontsTest, PanelCaptionsFitTheirButtonsWithTheArrowsInOneColumn) {
    const std::vector<PanelCaption> captions = {
        {"Configuration     >>", 4},
        {"Nouveau item...  >>", 6},
        {"Autres...           >>", 5},
        {"Progs r\x82"
         "cents    >>",
         4},
        {"Progs favoris     >>", 5},
    };
    std::vector<int> arrowEnds;
    for (const auto& caption : captions) {
        int width = MeasureLargeText(caption.text);
        EXPECT_LE(width, 93) << caption.text;
        // A caption is compared by where it ends, not by its width: one at x 4 with width 90 and
        // one at x 6 with width 88 both end at 94, so their arrows line up.
        arrowEnds.push_back(caption.x + width);
    }
    auto [first, last] = std::minmax_element(arrowEnds.begin(), arrowEnds.end());
    // The ends may lie up to 3 apart, because blanks can move the arrows only in steps of a whole
    // glyph width.
    EXPECT_LE(*last - *first, 3) << "the >> of the panel captions do not line up";
}

TEST_F(CommittedFontsTest, NamesAndMessagesFitWhereTheyAreDrawn) {
    struct Case {
        std::string text;
        int limit;
    };
    const std::vector<Case> cases = {
        {"Voulez-vous vraiment quitter?", 388},
        {"Impossible de cr\x82"
         "er le r\x82pertoire du groupe",
         388},
        {"Traitement de texte WordStar 7", 227},
        {"Gestionnaire de fichiers DOS", 227},
        {"JEUX DE STRAT\x90GIE 1993", 227},
    };
    for (const auto& c : cases) EXPECT_LE(MeasureLargeText(c.text), c.limit) << c.text;
}

TEST(MakeDataTest, WritesPicturesAsRowsOfValuesWithCrLf) {
    fs::path src = CopyFontSources("src");
    // The sample mixes line endings and both letter cases. A dot becomes 3, a minus -1 and a hex
    // digit its value, so "-fF" gives -1,15,15 and "9b3" gives 9,11,3. The first output line is
    // the size of the square, and the comment line leaves no trace.
    WriteFileBytes((src / "pictures" / "tiny.txt").string(), "# a comment line\n0a.\r\n-fF\n9b3\n");
    fs::path out = fs::path(MakeScratchDir("out")) / "home";

    ToolRun run = RunMakeData(src, out);

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes((out / "tiny.pkb").string()), "3\r\n0,10,3\r\n-1,15,15\r\n9,11,3\r\n");
}

TEST(MakeDataTest, WritesDosProgramsFromHexAndBatchFilesWithCrLf) {
    fs::path src = CopyFontSources("src");
    // Pairs of hex digits become bytes, text in quotes is copied as it stands, and a semicolon
    // starts a comment. The two lines give B4 4C CD 21, then "ok $", then 0D, with nothing added
    // at the line end.
    WriteFileBytes((src / "dos" / "T.COM.txt").string(),
                   "# comment\nB4 4C   ; mov ah,4Ch\nCD 21 \"ok $\" 0d\n");
    WriteFileBytes((src / "dos" / "T.BAT.txt").string(), "@ECHO OFF\nT.COM\n");
    fs::path out = fs::path(MakeScratchDir("out")) / "home";

    ToolRun run = RunMakeData(src, out);

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes((out / "DOS" / "T.COM").string()), "\xb4\x4c\xcd\x21ok $\x0d");
    EXPECT_EQ(ReadFileBytes((out / "DOS" / "T.BAT").string()), "@ECHO OFF\r\nT.COM\r\n");
}

TEST(MakeDataTest, AGlyphOfWidthZeroTakesNoRows) {
    fs::path src = CopyFontSources("src");
    std::vector<std::string> lines = ReadLines(src / "fonts" / "large.txt");
    // The blank after 65 keeps a longer number that begins with the same digits from matching.
    auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("char 65 ", 0) == 0;
    });
    ASSERT_NE(header, lines.end());
    *header = "char 65 width 0";
    // The count has to agree with the height given at the top of large.txt. With another height,
    // rows would be left over or lines of the next glyph would go too.
    lines.erase(header + 1, header + 12);  // its eleven rows
    WriteLines(src / "fonts" / "large.txt", lines);
    fs::path out = fs::path(MakeScratchDir("out")) / "home";

    ToolRun run = RunMakeData(src, out);
    ASSERT_EQ(run.status, 0) << run.err;
    ScriptedHost host;
    StartOnHost(host, out.string());
    ASSERT_TRUE(LoadLargeFont("Mainfont.pkf", loadCause)) << loadCause;

    EXPECT_EQ(Drawing().largeFont[65 - 31][0][0], 0);
    // The next glyph still has a width, so the loader did not lose its place after a glyph without
    // rows.
    EXPECT_GT(Drawing().largeFont[66 - 31][0][0], 0);
    EXPECT_EQ(MeasureLargeText("A"), 0);
}

// One broken source and the place the tool must report. Either one line of a copied font file is
// changed, or the file is cut there, or a whole new file is written. With cutAfter set, `text` is
// not used.
struct SourceFault {
    const char* label;
    std::string file;        // under the source folder
    int line;                // replaced (1 on), or 0: `text` is the whole file
    std::string text;        // the replacement line, or the whole file
    bool cutAfter;           // drop every line from `line` on instead
    std::string reportedAt;  // "FILE:LINE" in the message
};

void PrintTo(const SourceFault& c, std::ostream* out) { *out << c.label; }

class MakeDataFaultTest : public ::testing::TestWithParam<SourceFault> {};

// small.txt: line 1 "char 33", rows on lines 2-9, a blank, "char 34" on 11.
// large.txt: "height" on line 1, a blank, "char 32" on 3, its rows on 4-14.
const SourceFault faults[] = {
    {"SmallRowTooLong", "fonts/small.txt", 2, "..#....", false, "fonts/small.txt:2"},
    {"SmallBadCharacter", "fonts/small.txt", 3, "..x...", false, "fonts/small.txt:3"},
    {"SmallGlyphMissing", "fonts/small.txt", 11, "char 35", false, "fonts/small.txt:11"},
    {"SmallFileEndsEarly", "fonts/small.txt", 10, "", true, "fonts/small.txt:10"},
    {"LargeTooHigh", "fonts/large.txt", 1, "height 12", false, "fonts/large.txt:1"},
    {"LargeRowsOfTwoLengths", "fonts/large.txt", 5, "....", false, "fonts/large.txt:5"},
    {"LargeGlyphTooWide", "fonts/large.txt", 4, "............", false, "fonts/large.txt:4"},
    {"LargeGlyphOutOfOrder", "fonts/large.txt", 3, "char 33", false, "fonts/large.txt:3"},
    {"PictureNotSquare", "pictures/bad.txt", 0, "# two wide\n01\n23\n45\n", false,
     "pictures/bad.txt:4"},
    {"PictureRowsTooShort", "pictures/bad.txt", 0, "012\n34\n567\n", false, "pictures/bad.txt:2"},
    {"PictureBadCharacter", "pictures/bad.txt", 0, "0g\n12\n", false, "pictures/bad.txt:1"},
    {"PictureTooLarge", "pictures/bad.txt", 0, std::string(34, '0') + "\n", false,
     "pictures/bad.txt:1"},
    {"ComBadByte", "dos/BAD.COM.txt", 0, "B4 09\nCD 2\n", false, "dos/BAD.COM.txt:2"},
    {"ComOpenText", "dos/BAD.COM.txt", 0, "\"Bonjour\n", false, "dos/BAD.COM.txt:1"},
    {"BatNotAscii", "dos/BAD.BAT.txt", 0, "@ECHO OFF\nECHO \xc3\xa9t\xc3\xa9\n", false,
     "dos/BAD.BAT.txt:2"},
};

TEST_P(MakeDataFaultTest, NamesFileAndLineAndWritesNothing) {
    const SourceFault& c = GetParam();
    fs::path src = CopyFontSources("src");
    if (c.line == 0) {
        WriteFileBytes((src / c.file).string(), c.text);
    } else {
        std::vector<std::string> lines = ReadLines(src / c.file);
        // Guards the index below and the cut, which would otherwise lengthen a file that is too
        // short.
        ASSERT_LE(c.line, int(lines.size()));
        if (c.cutAfter) {
            lines.resize(c.line - 1);
        } else {
            lines[c.line - 1] = c.text;
        }
        WriteLines(src / c.file, lines);
    }
    fs::path out = fs::path(MakeScratchDir("out")) / "home";

    ToolRun run = RunMakeData(src, out);

    // Exactly 1, so a tool that crashed (128 or more) or never started (-1) does not pass as one
    // that reported a fault.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.reportedAt + ": "), std::string::npos) << run.err;
    // The font sources are sound in the picture and DOS cases, yet Font.dat must be absent there
    // too: the sources have to be checked before the first output is written.
    EXPECT_FALSE(fs::exists(out / "Font.dat"));
}

// The labels become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Sources, MakeDataFaultTest, ::testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
