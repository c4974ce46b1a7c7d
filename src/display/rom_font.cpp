/*
 * Loads a PSF console font and keeps its first 256 glyphs in a static table that RomGlyph points
 * into. LoadRomFont reads the whole file into memory, has ParseHeader reduce either header form to
 * one FontLayout, and checks that layout against the fixed glyph size and the bytes present. The
 * table is written only after the last check, so a failed load leaves the earlier glyphs in place;
 * before any load they are all zero bits.
 */
#include "display/rom_font.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>

const char* const defaultRomFontPath = "/usr/share/consolefonts/default8x16.psf.gz";

namespace {

constexpr int glyphCount = 256;
constexpr int glyphBytes = 16;
// No console font comes near this; a larger file is not a font.
constexpr size_t largestFontFile = 4 << 20;

std::array<uint8_t, glyphCount * glyphBytes> romGlyphs{};

uint32_t LittleEndian32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    // Starts at the highest byte, so 10 00 00 00 in hex reads as 16. The cast keeps a byte of 0x80
    // or more from being sign-extended over the others.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// gzread reads plain files as they are, so both forms come through here.
bool ReadFontFile(const std::string& hostPath, std::string& bytes, std::string& error) {
    // Opened without waiting on a FIFO or a device: only a regular file is
    // taken.
    int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat info;
    if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        close(fd);
        error = "the 8 x 16 font " + hostPath + " is not a regular file";
        return false;
    }
    // Not blocking mattered only for the open; the reads below are to wait for their data.
    if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    errno = 0;
    // On success the gzFile owns the descriptor and gzclose closes it, so it is closed by hand
    // only when this fails.
    gzFile file = fd >= 0 ? gzdopen(fd, "rb") : nullptr;
    if (!file) {
        error = "cannot open the 8 x 16 font " + hostPath + ": " +
                std::strerror(errno ? errno : ENOENT);
        if (fd >= 0) close(fd);
        return false;
    }
    char chunk[65536];
    int n;
    // The limit counts inflated bytes, so a small gzip file that expands hugely is stopped as
    // well, at most one chunk past the limit.
    while ((n = gzread(file, chunk, sizeof chunk)) > 0 && bytes.size() <= largestFontFile)
        bytes.append(chunk, n);
    int code = Z_OK;
    // gzerror's text lives in the file's state: copy it before closing.
    std::string cause = n < 0 ? gzerror(file, &code) : "";
    if (code == Z_ERRNO) cause = std::strerror(errno);
    gzclose(file);
    if (n < 0) {
        error = "the 8 x 16 font " + hostPath + " is damaged: " + cause;
        return false;
    }
    if (bytes.size() > largestFontFile) {
        error = "the 8 x 16 font " + hostPath + " is too large to be a console font";
        return false;
    }
    return true;
}

struct FontLayout {
    size_t glyphsAt = 0;
    uint32_t count = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bytesPerGlyph = 0;
};

bool ParseHeader(const std::string& bytes, FontLayout& layout) {
    if (bytes.size() >= 4 && static_cast<uint8_t>(bytes[0]) == 0x36 &&
        static_cast<uint8_t>(bytes[1]) == 0x04) {
        layout.glyphsAt = 4;
        layout.count = (static_cast<uint8_t>(bytes[2]) & 1) ? 512 : 256;
        layout.width = 8;
        layout.height = static_cast<uint8_t>(bytes[3]);
        // A row 8 pixels wide takes one byte, so the height is also the glyph's size in bytes.
        layout.bytesPerGlyph = layout.height;
        return true;
    }
    if (bytes.size() >= 32 && LittleEndian32(bytes, 0) == 0x864AB572u) {
        // This header states its own length, and the glyphs begin right after it.
        layout.glyphsAt = LittleEndian32(bytes, 8);
        layout.count = LittleEndian32(bytes, 16);
        layout.bytesPerGlyph = LittleEndian32(bytes, 20);
        layout.height = LittleEndian32(bytes, 24);
        layout.width = LittleEndian32(bytes, 28);
        return true;
    }
    return false;
}

}  // namespace

bool LoadRomFont(const std::string& hostPath, std::string& error) {
    std::string bytes;
    if (!ReadFontFile(hostPath, bytes, error)) return false;
    FontLayout layout;
    if (!ParseHeader(bytes, layout)) {
        error = "the 8 x 16 font " + hostPath + " is not a PSF font";
        return false;
    }
    if (layout.width != 8 || layout.height != 16 || layout.bytesPerGlyph != glyphBytes) {
        error = "the font " + hostPath + " is " + std::to_string(layout.width) + " x " +
                std::to_string(layout.height) + ", not 8 x 16";
        return false;
    }
    // A font of 512 glyphs passes, but only its first 256 are copied.
    if (layout.count < glyphCount) {
        error = "the 8 x 16 font " + hostPath + " has " + std::to_string(layout.count) +
                " characters, fewer than 256";
        return false;
    }
    // The first test keeps the unsigned subtraction from wrapping. With glyphs at offset 4, the
    // file needs at least 4 + 4096 = 4100 bytes.
    if (layout.glyphsAt > bytes.size() || bytes.size() - layout.glyphsAt < romGlyphs.size()) {
        error = "the 8 x 16 font " + hostPath + " is cut short";
        return false;
    }
    std::memcpy(romGlyphs.data(), bytes.data() + layout.glyphsAt, romGlyphs.size());
    return true;
}

// Code 65 starts at byte 1040; an 8-bit code cannot reach past the table.
const uint8_t* RomGlyph(uint8_t code) { return romGlyphs.data() + code * glyphBytes; }
