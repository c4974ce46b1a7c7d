/*
 * Turns a stream of bytes into cells and cursor moves on the machine's text screen. Feed routes
 * each byte by what is pending: an unfinished escape sequence first, then an unfinished UTF-8
 * sequence, then a control, a character or a new lead byte. That state outlives a call, so a
 * sequence may be split between two Writes. The cursor lives in the shared VgaState and counts
 * from 1.
 */
#include "display/teletype.h"

#include <algorithm>

#include "display/adapter.h"
#include "display/cp437.h"
#include "display/machine.h"

namespace {

constexpr uint8_t escapeByte = 0x1B;
constexpr int tabWidth = 8;

// The lead's high bits give the count: 0xC3 >> 5 is 6, so one byte follows. A stray continuation
// byte such as 0x80 gives -1.
int Utf8Continuations(uint8_t lead) {
    if ((lead >> 5) == 6) return 1;
    if ((lead >> 4) == 14) return 2;
    if ((lead >> 3) == 30) return 3;
    return -1;
}

}  // namespace

void Teletype::Write(const std::string& bytes) {
    for (char c : bytes) Feed(static_cast<uint8_t>(c));
}

void Teletype::Feed(uint8_t byte) {
    if (escape_ != Escape::none) {
        FeedEscape(byte);
        return;
    }
    if (awaited_ > 0) {
        if ((byte >> 6) == 2) {
            sequence_ += static_cast<char>(byte);
            if (--awaited_ == 0) Print(static_cast<uint8_t>(Utf8ToCp437(sequence_)[0]));
            return;
        }
        awaited_ = 0;  // a broken sequence costs one '?'
        // No return here: the byte that broke the sequence is then handled afresh, so a letter or
        // an ESC is not lost.
        Print('?');
    }
    if (byte == escapeByte) {
        escape_ = Escape::start;
    } else if (byte < 0x20 || byte == 0x7F) {
        Control(byte);
    } else if (byte < 0x80) {
        Print(byte);
    } else if (int continuations = Utf8Continuations(byte); continuations > 0) {
        sequence_.assign(1, static_cast<char>(byte));
        awaited_ = continuations;
    } else {
        Print('?');
    }
}

// CSI runs to a final byte 0x40..0x7E; OSC to BEL or ESC \; a designation
// such as ESC ( B takes one byte more; any other escape is two bytes.
void Teletype::FeedEscape(uint8_t byte) {
    switch (escape_) {
        case Escape::start:
            escape_ = byte == '['                      ? Escape::controlSequence
                      : byte == ']'                    ? Escape::operatingCommand
                      : (byte >= 0x20 && byte <= 0x2F) ? Escape::oneMore
                                                       : Escape::none;
            break;
        case Escape::controlSequence:
            if (byte >= 0x40 && byte <= 0x7E) escape_ = Escape::none;
            break;
        case Escape::operatingCommand:
            if (byte == 0x07) escape_ = Escape::none;
            if (byte == escapeByte) escape_ = Escape::operatingEscape;
            break;
        case Escape::operatingEscape:
            escape_ = byte == '\\' ? Escape::none : Escape::operatingCommand;
            break;
        case Escape::oneMore:
        case Escape::none:
            escape_ = Escape::none;
            break;
    }
}

void Teletype::Control(uint8_t byte) {
    VgaState& vga = Pc().vga;
    switch (byte) {
        case '\r':
            vga.cursorColumn = 1;
            pendingWrap_ = false;
            break;
        case '\n':
            LineFeed();
            break;
        case '\b':
            // With a wrap pending the cursor is still on the cell last written, where a backspace
            // should land, so only the wrap is cancelled.
            if (pendingWrap_) {
                pendingWrap_ = false;
            } else if (vga.cursorColumn > 1) {
                --vga.cursorColumn;
            }
            break;
        case '\t':
            if (!pendingWrap_) {
                // Columns 1 to 8 go to 9: from column 3, 2 / 8 * 8 + 8 + 1 = 9. Near the right
                // edge the cursor stops on the last column.
                vga.cursorColumn = std::min(
                    textColumns, (vga.cursorColumn - 1) / tabWidth * tabWidth + tabWidth + 1);
            }
            break;
        default:
            break;  // bell and the rest: nothing to show
    }
}

void Teletype::LineFeed() {
    VgaState& vga = Pc().vga;
    pendingWrap_ = false;
    // The column is kept, as only CR returns it to 1. On the last row the text moves up instead of
    // the cursor, and a row beyond the grid is brought back to its last.
    if (vga.cursorRow >= TextGridRows()) {
        ScrollTextUp();
        vga.cursorRow = TextGridRows();
    } else {
        ++vga.cursorRow;
    }
}

// The cursor stays on the last column after it is written, so that a full
// line followed by CR LF does not leave an empty row.
void Teletype::Print(uint8_t character) {
    VgaState& vga = Pc().vga;
    if (pendingWrap_) {
        vga.cursorColumn = 1;
        LineFeed();
    }
    PutTextCell(vga.cursorRow, vga.cursorColumn, character);
    if (vga.cursorColumn >= textColumns) {
        pendingWrap_ = true;
    } else {
        ++vga.cursorColumn;
    }
}
