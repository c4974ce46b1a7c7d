#include "display/terminal.h"

#include <vterm.h>

#include <algorithm>

#include "display/cp437.h"
#include "display/machine.h"
#include "display/terminal_colours.h"
#include "display/terminal_keys.h"

namespace {

constexpr int defaultInk = 7;
constexpr int defaultPaper = 0;
constexpr int blinking = 16;  // the adapter's blink bit in a text colour

VTermColor RgbOf(int vga) {
    std::array<uint8_t, 3> rgb = VgaRgb(vga);
    VTermColor colour;
    vterm_color_rgb(&colour, rgb[0], rgb[1], rgb[2]);
    return colour;
}

// The adapter colour of a cell colour; bold takes the eight dark colours to
// their bright forms, as a terminal of the time showed bold. The library's
// own table for colours 16 to 255 is not the one programs mean.
int VgaColourOf(const VTermScreen* screen, VTermColor colour, bool bold) {
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        int index = colour.indexed.idx;
        if (index < 16) return vgaOfAnsi[bold && index < 8 ? index + 8 : index];
        std::array<uint8_t, 3> rgb = IndexedRgb(index);
        return NearestVgaColour(rgb[0], rgb[1], rgb[2]);
    }
    vterm_screen_convert_color_to_rgb(screen, &colour);
    return NearestVgaColour(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

struct CellLook {
    uint8_t character;
    uint8_t colour;
    uint8_t paper;
};

// The library's cells already count the whole screen's reverse video in.
CellLook LookOf(const VTermScreen* screen, const VTermScreenCell& cell) {
    bool bold = cell.attrs.bold;
    int ink = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) ? (bold ? defaultInk + 8 : defaultInk)
                                                  : VgaColourOf(screen, cell.fg, bold);
    int paper =
        VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) ? defaultPaper : VgaColourOf(screen, cell.bg, false);
    if (cell.attrs.reverse) std::swap(ink, paper);
    uint32_t code = cell.chars[0];
    // An empty cell, and the right half of a wide character, show a blank.
    uint8_t character = code == 0 || code == 0xFFFFFFFFu ? ' ' : Cp437CellOf(code);
    if (cell.width > 1) character = '?';
    return {character, static_cast<uint8_t>(ink | (cell.attrs.blink ? blinking : 0)),
            static_cast<uint8_t>(paper)};
}

}  // namespace

struct Terminal::Hooks {
    static int Damage(VTermRect rect, void* user) {
        static_cast<Terminal*>(user)->MarkRows(rect.start_row, rect.end_row);
        return 1;
    }
    static int MoveCursor(VTermPos, VTermPos, int visible, void* user) {
        auto* terminal = static_cast<Terminal*>(user);
        terminal->cursorVisible_ = visible != 0;
        terminal->changed_ = true;
        return 1;
    }
    static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
        auto* terminal = static_cast<Terminal*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) terminal->cursorVisible_ = value->boolean != 0;
        terminal->changed_ = true;
        return 1;
    }
    static int Bell(void* user) {
        static_cast<Terminal*>(user)->bell_ = true;
        return 1;
    }
    static void Output(const char* bytes, size_t length, void* user) {
        static_cast<Terminal*>(user)->input_.append(bytes, length);
    }
    // Moved rectangles come as damage to their destination.
    static constexpr VTermScreenCallbacks screen = {
        Damage, nullptr, MoveCursor, SetTermProp, Bell, nullptr, nullptr, nullptr,
    };
};

Terminal::Terminal() : vt_(vterm_new(textRows, textColumns)) {
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, Hooks::Output, this);
    VTermState* state = vterm_obtain_state(vt_);
    // The indexed colours are the adapter's own, so that the colours a
    // program names come out as the adapter shows them.
    for (int index = 0; index < 16; ++index) {
        VTermColor colour = RgbOf(vgaOfAnsi[index]);
        vterm_state_set_palette_color(state, index, &colour);
    }
    VTermColor ink = RgbOf(defaultInk), paper = RgbOf(defaultPaper);
    vterm_state_set_default_colors(state, &ink, &paper);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_set_callbacks(screen_, &Hooks::screen, this);
    vterm_screen_set_damage_merge(screen_, VTERM_DAMAGE_SCROLL);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
    MarkRows(0, textRows);
}

Terminal::~Terminal() { vterm_free(vt_); }

void Terminal::MarkRows(int start, int end) {
    for (int row = std::max(start, 0); row < std::min(end, textRows); ++row) dirty_[row] = true;
    changed_ = true;
}

namespace {

// The library takes a UTF-8 sequence cut by the end of a write for a
// broken one: the cut sequence waits for the next write.
size_t CompleteUtf8Length(const std::string& bytes) {
    size_t size = bytes.size();
    for (size_t back = 1; back <= 3 && back <= size; ++back) {
        auto byte = static_cast<uint8_t>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return static_cast<size_t>(length) > back ? size - back : size;
    }
    return size;
}

}  // namespace

void Terminal::Write(const char* bytes, size_t length) {
    carry_.append(bytes, length);
    size_t complete = CompleteUtf8Length(carry_);
    vterm_input_write(vt_, carry_.data(), complete);
    carry_.erase(0, complete);
    vterm_screen_flush_damage(screen_);
}

void Terminal::Key(KeyStroke key) { SendKey(vt_, key, input_); }

std::string Terminal::TakeInput() {
    std::string taken;
    taken.swap(input_);
    return taken;
}

void Terminal::Refresh(VgaState& vga) {
    VTermScreenCell cell;
    for (int row = 0; row < textRows; ++row) {
        if (!dirty_[row]) continue;
        dirty_[row] = false;
        for (int column = 0; column < textColumns; ++column) {
            vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
            CellLook look = LookOf(screen_, cell);
            size_t at = static_cast<size_t>(row) * textColumns + column;
            vga.textChars[at] = look.character;
            vga.textColours[at] = look.colour;
            vga.textPapers[at] = look.paper;
        }
    }
    VTermPos cursor;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &cursor);
    vga.cursorRow = std::clamp(cursor.row, 0, textRows - 1) + 1;
    vga.cursorColumn = std::clamp(cursor.col, 0, textColumns - 1) + 1;
    vga.cursorShown = cursorVisible_;
    vga.ChangedWhole();
    changed_ = false;
}
