#include "display/cp437.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace {

// The upper half of code page 437 (0x80 to 0xFF) in order; the lower half
// is ASCII.
constexpr const char8_t* upperHalfText =
    u8"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"        // 80
    u8"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"        // A0
    u8"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"        // C0
    u8"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";  // E0 (FF: no-break space)

// The pictures the adapter shows for the control codes 1 to 31 and 127.
constexpr const char8_t* controlPicturesText = u8"☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂";

char32_t NextCodePoint(const std::string& text, size_t& i);

const std::array<char32_t, 32>& ControlPictures() {
    static const std::array<char32_t, 32> table = [] {
        std::array<char32_t, 32> decoded{};
        std::string text(reinterpret_cast<const char*>(controlPicturesText));
        size_t at = 0;
        for (char32_t& code : decoded) code = NextCodePoint(text, at);
        return decoded;
    }();
    return table;
}

const std::array<char32_t, 128>& UpperHalf() {
    static const std::array<char32_t, 128> table = [] {
        std::array<char32_t, 128> decoded{};
        std::string text(reinterpret_cast<const char*>(upperHalfText));
        size_t at = 0;
        for (char32_t& code : decoded) code = NextCodePoint(text, at);
        return decoded;
    }();
    return table;
}

const std::unordered_map<char32_t, uint8_t>& ReverseTable() {
    static const std::unordered_map<char32_t, uint8_t> table = [] {
        std::unordered_map<char32_t, uint8_t> built;
        for (int i = 0; i < 128; ++i) built[UpperHalf()[i]] = static_cast<uint8_t>(128 + i);
        built[0x03B2] = 0xE1;  // beta is commonly written for the sharp s it shares a glyph with
        return built;
    }();
    return table;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// One code point from text at i, moving i past it; malformed input yields
// U+FFFD for one byte so that a stray byte costs one character only.
char32_t NextCodePoint(const std::string& text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    uint8_t lead = byte(i);
    int length = lead < 0x80         ? 1
                 : (lead >> 5) == 6  ? 2
                 : (lead >> 4) == 14 ? 3
                 : (lead >> 3) == 30 ? 4
                                     : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // An overlong form must not pass for the ASCII character it spells
    // (a slash hidden in two bytes would slip past path checks).
    constexpr char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += length;
    return code;
}

}  // namespace

std::string Cp437ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        uint8_t code = static_cast<uint8_t>(c);
        AppendUtf8(out, code < 128 ? code : UpperHalf()[code - 128]);
    }
    return out;
}

std::string Cp437ScreenToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        uint8_t code = static_cast<uint8_t>(c);
        if (code >= 1 && code < 32) {
            AppendUtf8(out, ControlPictures()[code - 1]);
        } else if (code == 127) {
            AppendUtf8(out, ControlPictures()[31]);
        } else {
            AppendUtf8(out, code < 128 ? code : UpperHalf()[code - 128]);
        }
    }
    return out;
}

std::string Utf8ToCp437(const std::string& text, char missing) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t code = NextCodePoint(text, i);
        if (code < 128) {
            out += static_cast<char>(code);
            continue;
        }
        auto found = ReverseTable().find(code);
        out += found != ReverseTable().end() ? static_cast<char>(found->second) : missing;
    }
    return out;
}

namespace {

// Characters the adapter lacks, shown as the nearest it has: the rounded,
// heavy and dashed box drawing of newer programs, typographic quotes and
// dashes, and a few block elements.
const std::unordered_map<char32_t, uint8_t>& CellStandIns() {
    static const std::unordered_map<char32_t, uint8_t> table = {
        {0x256D, 0xDA}, {0x256E, 0xBF}, {0x256F, 0xD9}, {0x2570, 0xC0},  // rounded corners
        {0x2501, 0xC4}, {0x2503, 0xB3}, {0x250F, 0xDA}, {0x2513, 0xBF}, {0x2517, 0xC0},
        {0x251B, 0xD9}, {0x2523, 0xC3}, {0x252B, 0xB4}, {0x2533, 0xC2}, {0x253B, 0xC1},
        {0x254B, 0xC5},  // heavy lines
        {0x2504, 0xC4}, {0x2505, 0xC4}, {0x2508, 0xC4}, {0x2509, 0xC4}, {0x254C, 0xC4},
        {0x254D, 0xC4}, {0x2506, 0xB3}, {0x2507, 0xB3}, {0x250A, 0xB3}, {0x250B, 0xB3},
        {0x254E, 0xB3}, {0x254F, 0xB3},  // dashed lines
        {0x2018, '\''}, {0x2019, '\''}, {0x201A, ','},  {0x201C, '"'},  {0x201D, '"'},
        {0x201E, '"'},  {0x2010, '-'},  {0x2011, '-'},  {0x2012, '-'},  {0x2013, '-'},
        {0x2014, '-'},  {0x2015, '-'},  {0x2212, '-'},  {0x2026, 0xFA}, {0x2581, 0xDC},
        {0x2582, 0xDC}, {0x2583, 0xDC}, {0x2585, 0xDC}, {0x2586, 0xDB}, {0x2587, 0xDB},
        {0x2594, 0xDF}, {0x25AA, 0xFE},
    };
    return table;
}

const std::unordered_map<char32_t, uint8_t>& ControlPictureCells() {
    static const std::unordered_map<char32_t, uint8_t> table = [] {
        std::unordered_map<char32_t, uint8_t> built;
        for (int i = 0; i < 31; ++i) built[ControlPictures()[i]] = static_cast<uint8_t>(i + 1);
        built[ControlPictures()[31]] = 127;
        return built;
    }();
    return table;
}

}  // namespace

uint8_t Cp437CellOf(char32_t code) {
    if (code >= 32 && code < 127) return static_cast<uint8_t>(code);
    auto found = ReverseTable().find(code);
    if (found != ReverseTable().end()) return found->second;
    found = ControlPictureCells().find(code);
    if (found != ControlPictureCells().end()) return found->second;
    found = CellStandIns().find(code);
    return found != CellStandIns().end() ? found->second : '?';
}

char32_t CodePointOf(const std::string& character) {
    if (character.empty()) return 0;
    size_t at = 0;
    char32_t code = NextCodePoint(character, at);
    return at == character.size() && code != 0xFFFD ? code : 0;
}
