/*
 * Feeds LoadRomFont small PSF fonts built byte by byte in a scratch folder, plain or gzipped. Psf1
 * and Psf2 write a header and then the pattern of Glyphs, and ExpectPatternLoaded looks for that
 * pattern through RomGlyph. The loaded set is shared by the whole program, so the first test
 * blanks it before each font, and the second relies on it outliving the refused files.
 */
#include "display/rom_font.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "support/test_support.h"

namespace {

// Glyph g's row d is g ^ d, so every glyph differs and can be checked.
std::string Glyphs(int count, int height) {
    std::string bytes;
    for (int g = 0; g < count; ++g) {
        for (int d = 0; d < height; ++d) bytes += static_cast<char>((g ^ d) & 0xFF);
    }
    return bytes;
}

// Four header bytes: two that mark the format, a mode whose 1 means 512 glyphs, and the height.
// There is no width, as it is 8 in this format. A count other than 512 is declared as 256.
std::string Psf1(int count = 256, int height = 16) {
    std::string header = {0x36, 0x04, static_cast<char>(count == 512 ? 1 : 0),
                          static_cast<char>(height)};
    return header + Glyphs(count, height);
}

// Lowest byte first, whatever the host's own order: 0x0102 gives 02 01 00 00.
std::string Word32(uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

std::string Psf2(uint32_t count = 256, uint32_t width = 8, uint32_t height = 16,
                 uint32_t headerSize = 32) {
    // Rows fill whole bytes, so a width of 9 takes 2 bytes a row and 16 rows take 32.
    uint32_t perGlyph = height * ((width + 7) / 8);
    std::string header = Word32(0x864AB572) + Word32(0) + Word32(headerSize) + Word32(0) +
                         Word32(count) + Word32(perGlyph) + Word32(height) + Word32(width);
    // The eight words fill 32 bytes; a larger headerSize such as 48 adds 16 zero bytes before the
    // glyphs.
    header.resize(headerSize, '\0');
    return header + Glyphs(count, perGlyph);
}

std::string Gzipped(const std::string& path, const std::string& bytes) {
    gzFile file = gzopen(path.c_str(), "wb");
    gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(file);
    return path;
}

class RomFontTest : public ::testing::Test {
protected:
    void SetUp() override { dir = MakeScratchDir("fonts"); }
    std::string Plain(const std::string& name, const std::string& bytes) {
        WriteFileBytes(dir + "/" + name, bytes);
        return dir + "/" + name;
    }
    void ExpectPatternLoaded() {
        for (int g : {0, 1, 65, 255}) {
            for (int d = 0; d < 16; ++d)
                ASSERT_EQ(RomGlyph(static_cast<uint8_t>(g))[d], (g ^ d) & 0xFF) << g;
        }
    }
    std::string dir;
    std::string error;
};

TEST_F(RomFontTest, LoadsPsf1AndPsf2PlainOrGzipped) {
    const std::string fonts[] = {
        Plain("one.psf", Psf1()),
        Plain("one512.psf", Psf1(512)),
        Gzipped(dir + "/one.psf.gz", Psf1()),
        Plain("two.psf", Psf2()),
        Plain("two-wide-header.psf", Psf2(300, 8, 16, 48)),
        Gzipped(dir + "/two.psf.gz", Psf2()),
    };
    for (const std::string& path : fonts) {
        SCOPED_TRACE(path);
        // Loads a set with every row zero first, 256 * 16 = 4096 bytes, so the pattern left by the
        // font before cannot pass for this one's.
        Plain("blank.psf", Psf1(256, 16).substr(0, 4) + std::string(4096, '\0'));
        ASSERT_TRUE(LoadRomFont(dir + "/blank.psf", error)) << error;
        ASSERT_TRUE(LoadRomFont(path, error)) << error;
        ExpectPatternLoaded();
    }
}

TEST_F(RomFontTest, RefusesWhatIsNotAnEightBySixteenSetAndKeepsTheOldOne) {
    ASSERT_TRUE(LoadRomFont(Plain("good.psf", Psf1()), error));
    std::string cut = Psf2();
    cut.resize(cut.size() - 1);
    std::string farGlyphs = Psf2();
    farGlyphs.replace(8, 4, Word32(0x7FFFFFF0));  // glyphs said to start far past the end
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {dir + "/absent.psf.gz", "cannot open"},
        {Plain("text.psf", "not a font at all, just words"), "not a PSF font"},
        {Plain("tall.psf", Psf1(256, 14)), "8 x 14"},
        {Plain("wide.psf", Psf2(256, 9, 16)), "9 x 16"},
        {Plain("few.psf", Psf2(128)), "fewer than 256"},
        {Plain("cut.psf", cut), "cut short"},
        {Plain("far.psf", farGlyphs), "cut short"},
        {Plain("broken.psf.gz", std::string("\x1f\x8b\x08\x00", 4) + std::string(40, '\x55')),
         "damaged"},
    };
    for (const auto& bad : cases) {
        // Text left from the case before could otherwise match.
        error.clear();
        EXPECT_FALSE(LoadRomFont(bad.path, error)) << bad.path;
        EXPECT_NE(error.find(bad.says), std::string::npos) << error;
        EXPECT_NE(error.find(bad.path), std::string::npos) << error;
    }
    ExpectPatternLoaded();
}

}  // namespace
