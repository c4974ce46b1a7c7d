// The wide stores against the narrow ones: fills, straight lines and
// captions drawn both ways over a patterned screen leave the same pixels.

#include "display/pixel_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/drawing_data.h"
#include "display/text.h"
#include "drawn_screen.h"

namespace {

class WideStoresTest : public DrawnScreenTest {
protected:
    void SetUp() override {
        DrawnScreenTest::SetUp();
        if (!WideStores()) GTEST_SKIP() << "the processor has no wide stores";
        // Eleven rows of glyphs from one to eleven columns wide, every
        // third dot set.
        Drawing().largeFont[0][0][0] = 11;
        for (int glyph = 1; glyph <= 121; ++glyph) {
            Drawing().largeFont[glyph][0][0] = static_cast<int16_t>(glyph % 11 + 1);
            for (int row = 1; row <= 11; ++row) {
                for (int column = 1; column <= 11; ++column)
                    Drawing().largeFont[glyph][row][column] = (glyph + row * column) % 3 == 0;
            }
        }
        DrawingDataChanged();
    }
    void TearDown() override { UseWideStores(true); }

    // Rows and boxes of every width at every alignment, lines, and texts
    // from one letter to more than four runs, one ending at the right edge.
    static std::vector<uint8_t> DrawnAll() {
        for (int y = 0; y < screenHeight; ++y) DrawLine(0, y, screenWidth - 1, y, y % 16);
        for (int width = 1; width <= 200; ++width) {
            int left = (width * 37) % 400;
            FillBox(left, width, left + width - 1, width + 2 + width % 5, width % 16);
        }
        for (int x = 0; x < 90; ++x) DrawLine(x, 300 + x % 7, x + 300 + x % 50, 300 + x % 7, x);
        const std::string letters = "Programme num\x82ro 12 avec une l\x82gende longue";
        for (int k = 0; k < 40; ++k) {
            std::string text = letters.substr(k % 7, 1 + k % static_cast<int>(letters.size()));
            DrawLargeText(3 * k + k % 5, 220 + 6 * k, text, k % 16);
        }
        std::string edge = "bord";
        DrawLargeText(screenWidth - 1 - MeasureLargeText(edge) - 15, 460, edge, 14);
        return {Pc().vga.pixels.begin(), Pc().vga.pixels.end()};
    }
};

TEST_F(WideStoresTest, DrawAsTheNarrowOnesDo) {
    std::vector<uint8_t> wide = DrawnAll();
    UseWideStores(false);
    ASSERT_FALSE(WideStores());
    FillBox(0, 0, screenWidth - 1, screenHeight - 1, background);
    std::vector<uint8_t> narrow = DrawnAll();
    ASSERT_EQ(wide.size(), narrow.size());
    int differing = 0;
    for (size_t k = 0; k < wide.size(); ++k) differing += wide[k] != narrow[k];
    EXPECT_EQ(differing, 0);
    EXPECT_NE(wide, std::vector<uint8_t>(wide.size(), background)) << "something was drawn";
}

}  // namespace
