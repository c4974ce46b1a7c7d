/*
 * Builds two font files as text, writes them into the folder standing for drive C: and loads them
 * back through the program's loaders. Writing comes first, since the loaders open the files by
 * their C: names.
 */
#include "tiny_fonts.h"

#include <gtest/gtest.h>

#include "display/text.h"
#include "support/test_support.h"

namespace {

std::string LargeFontFile() {
    std::string file = "1\n";
    // A glyph is one line, its width and then its single row: 'm' gives "4 1 0 0 0".
    for (int code = 32; code <= 152; ++code) {
        int width = code == 'i' ? 1 : code == 'm' ? 4 : 5;
        file += std::to_string(width);
        for (int column = 1; column <= width; ++column) file += column == 1 ? " 1" : " 0";
        file += "\n";
    }
    return file;
}

std::string SmallFontFile() {
    std::string file;
    for (int code = 33; code <= 125; ++code) {
        bool small = code >= 'a' && code <= 'z';
        for (int row = 1; row <= 8; ++row) {
            for (int column = 1; column <= 6; ++column) {
                bool ink = small ? (row == 8 && column == 6) : (row == 1 && column == 1);
                file += ink ? "1," : "0,";
            }
            file += "\n";
        }
    }
    return file;
}

}  // namespace

void LoadTinyFonts(const std::string& driveC) {
    WriteFileBytes(driveC + "/TINY.PKF", LargeFontFile());
    WriteFileBytes(driveC + "/TINY.DAT", SmallFontFile());
    // A failed assertion returns from this function only; the calling SetUp goes on.
    ASSERT_TRUE(LoadLargeFont("C:\\TINY.PKF", loadCause));
    ASSERT_TRUE(LoadSmallFont("C:\\TINY.DAT", loadCause));
}
