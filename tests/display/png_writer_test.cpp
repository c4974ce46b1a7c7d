/*
 * Checks the PNG written from the simulated screen by reading it back as colour indices and a
 * palette. SetUp loads a tiny font with one visible glyph and resets the machine; each test then
 * sets video and mouse state directly and takes a shot, with or without the pointer. Graphics mode
 * gives 640 by 480 pixels, text mode 640 by 400 drawn from the font.
 */
#include "display/png_writer.h"

#include <gtest/gtest.h>

#include "display/machine.h"
#include "display/rom_font.h"
#include "support/test_support.h"

namespace {

// A PSF1 set whose glyph 'A' is a left half bar and every other glyph blank.
std::string TinyRomFont() {
    // The PSF1 header: two signature bytes, a mode byte of 0 for 256 glyphs, and 16 bytes for each
    // glyph.
    std::string font = {0x36, 0x04, 0x00, 0x10};
    for (int glyph = 0; glyph < 256; ++glyph) {
        // One byte is one row of eight pixels, leftmost in the top bit, so 0xF0 sets the left
        // four.
        for (int row = 0; row < 16; ++row) font += glyph == 'A' ? char(0xF0) : char(0);
    }
    return font;
}

class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeScratchDir("png");
        std::string fontPath = dir_ + "/tiny.psf";
        WriteFileBytes(fontPath, TinyRomFont());
        std::string error;
        ASSERT_TRUE(LoadRomFont(fontPath, error)) << error;
        ResetMachine(nullptr, dir_);
    }
    PngImage Shot(bool withPointer) {
        std::string path = dir_ + "/shot.png";
        EXPECT_TRUE(WriteScreenPng(Pc(), path, withPointer));
        return ReadPng(path);
    }
    // Graphics mode with the pointer shown at (100, 50), hot spot (1, 0):
    // row 0 of the shape keeps pixel 1's screen, whitens pixel 0, inverts 2.
    void ShowGraphicsPointer() {
        // The hot spot lies on the mouse position, so with hotX 1 the shape's pixel 0 falls on x =
        // 99. Each mask word is one row with pixel 0 in its top bit: the screen mask keeps the
        // screen where it is 1, then the pointer mask inverts where it is 1.
        Machine& pc = Pc();
        pc.vga.graphicsMode = true;
        pc.mouse.visibility = 0;
        pc.mouse.x = 100;
        pc.mouse.y = 50;
        pc.mouse.hotX = 1;
        pc.mouse.hotY = 0;
        pc.mouse.screenMask.fill(0xFFFF);
        pc.mouse.pointerMask.fill(0);
        pc.mouse.screenMask[0] = 0x5FFF;   // pixels 0 and 2 drop the screen
        pc.mouse.pointerMask[0] = 0xA000;  // and take the pointer's 15
        pc.mouse.screenMask[1] = 0xFFFF;
        pc.mouse.pointerMask[1] = 0x8000;  // pixel 0 of row 1: inverted
    }
    std::string dir_;
};

TEST_F(PngWriterTest, GraphicsScreenReadsBackIndicesAndRoundedPalette) {
    Machine& pc = Pc();
    pc.vga.graphicsMode = true;
    for (int i = 0; i < screenWidth * screenHeight; ++i) pc.vga.pixels[i] = uint8_t((i / 7) % 16);
    pc.vga.palette[13] = {48, 50, 52};
    pc.vga.palette[1] = {32, 63, 1};
    PngImage image = Shot(false);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    // Samples the picture in steps of 997 pixels, which land on changing columns from row to row.
    for (int i = 0; i < screenWidth * screenHeight; i += 997) {
        ASSERT_EQ(image.indices[i], pc.vga.pixels[i]) << "pixel " << i;
    }
    ASSERT_EQ(image.paletteRgb.size(), 48u);
    // Three bytes for each of 16 colours, so colour 13 starts at byte 39.
    std::vector<int> thirteen(image.paletteRgb.begin() + 39, image.paletteRgb.begin() + 42);
    // Palette levels run from 0 to 63 and are scaled to 255: 48 * 255 / 63 is 194.3, stored as
    // 194.
    EXPECT_EQ(thirteen, (std::vector<int>{194, 202, 210}));
    std::vector<int> one(image.paletteRgb.begin() + 3, image.paletteRgb.begin() + 6);
    EXPECT_EQ(one, (std::vector<int>{130, 255, 4}));  // 32 rounds up, 1 rounds up
}

TEST_F(PngWriterTest, TextScreenIsDrawnWithTheRomSetOnColourZero) {
    Machine& pc = Pc();
    int cell = 2 * textColumns + 3;  // row 3, column 4
    pc.vga.textChars[cell] = 'A';
    pc.vga.textColours[cell] = 26;  // blinking light green: shown as 10
    PngImage image = Shot(false);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 400);
    // Cells are 8 by 16 pixels, so this one covers x 24 to 31 and y 32 to 47. The glyph's ink
    // fills x 24 to 27.
    EXPECT_EQ(image.at(24, 32), 10);
    EXPECT_EQ(image.at(27, 47), 10);
    EXPECT_EQ(image.at(28, 32), 0) << "right half of the glyph is blank";
    EXPECT_EQ(image.at(23, 32), 0);
}

TEST_F(PngWriterTest, GraphicsPointerFollowsTheMaskRuleOnlyWhenAskedAndShown) {
    ShowGraphicsPointer();
    Machine& pc = Pc();
    for (int x = 98; x <= 102; ++x) {
        pc.vga.pixels[50 * screenWidth + x] = 6;
        pc.vga.pixels[51 * screenWidth + x] = 6;
    }
    PngImage shown = Shot(true);
    EXPECT_EQ(shown.at(99, 50), 15);
    EXPECT_EQ(shown.at(100, 50), 6);
    EXPECT_EQ(shown.at(101, 50), 15);
    // Both masks are 1 here, so the screen's 6 is kept and then inverted to 9.
    EXPECT_EQ(shown.at(99, 51), 6 ^ 15);
    EXPECT_EQ(shown.at(98, 50), 6) << "left of the shape";
    EXPECT_EQ(Shot(false).at(99, 50), 6);
    pc.mouse.visibility = -1;
    EXPECT_EQ(Shot(true).at(99, 50), 6) << "a hidden pointer is not drawn";
}

TEST_F(PngWriterTest, TextPointerInvertsTheCellUnderIt) {
    Machine& pc = Pc();
    pc.mouse.visibility = 0;
    // In text mode the mouse counts 8 units to a cell both ways: 85 / 8 is 10 and 17 / 8 is 2. Row
    // 2 begins at y = 32 in the picture, where cells are 16 high.
    pc.mouse.x = 85;  // column 10
    pc.mouse.y = 17;  // row 2
    int cell = 2 * textColumns + 10;
    pc.vga.textChars[cell] = 'A';
    pc.vga.textColours[cell] = 7;
    PngImage image = Shot(true);
    EXPECT_EQ(image.at(80, 32), 0) << "ink 7 becomes 0";
    EXPECT_EQ(image.at(84, 40), 7) << "paper 0 becomes 7";
    EXPECT_EQ(image.at(88, 40), 0) << "the next cell is untouched";
}

TEST_F(PngWriterTest, AnUnwritablePathFails) {
    // The folder does not exist, and the writer must report that by its result.
    EXPECT_FALSE(WriteScreenPng(Pc(), dir_ + "/missing/shot.png", false));
}

}  // namespace
