/*
 * Reads a script of one command a line into a flat list of timed steps, and offers the key-text
 * and calendar conversions it needs as calls of their own. A line is split into words, the first
 * word picks the parser, and the parser appends to the caller's list; one click or key line can
 * append several steps. Key text goes from UTF-8 to code page 437 and then, with named keys picked
 * out, to BIOS keystrokes. Parsing stops at the first line that matches no form or breaks a limit.
 */
#include "display/script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "display/bios_keys.h"
#include "display/cp437.h"

namespace {

struct NamedKey {
    std::string_view name;
    PcKey key;
};

// Names match exactly, capitals included: <Enter> is a key, while <enter> is typed as seven
// characters.
constexpr std::array<NamedKey, 14> namedKeys = {{
    {"Enter", PcKey::enter},
    {"Esc", PcKey::escape},
    {"Backspace", PcKey::backspace},
    {"Tab", PcKey::tab},
    {"Up", PcKey::up},
    {"Down", PcKey::down},
    {"Left", PcKey::left},
    {"Right", PcKey::right},
    {"Home", PcKey::home},
    {"End", PcKey::end},
    {"PgUp", PcKey::pageUp},
    {"PgDn", PcKey::pageDown},
    {"Insert", PcKey::insert},
    {"Delete", PcKey::del},
}};

// "F1" to "F12"; 0 for any other name.
int FunctionNumber(std::string_view name) {
    // A leading 0 is refused, so F0 and F01 name no key. At most two digits follow, and F13 to F99
    // fall to the last check.
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F' || name[1] == '0') return 0;
    int n = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n <= 12 ? n : 0;
}

// "Ctrl+X" or "Alt+X" for a single letter X.
bool ModifiedLetter(std::string_view name, KeyStroke& stroke) {
    for (std::string_view prefix : {std::string_view("Ctrl+"), std::string_view("Alt+")}) {
        if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix) continue;
        if (!std::isalpha(static_cast<unsigned char>(name.back()))) return false;
        KeyModifiers modifiers;
        (prefix[0] == 'C' ? modifiers.ctrl : modifiers.alt) = true;
        // The letter goes on in the case it was written. A chord without a keystroke makes the
        // name unknown, so its brackets are typed as plain text.
        std::optional<KeyStroke> chord = BiosChordStroke(name.back(), modifiers);
        if (chord) stroke = *chord;
        return chord.has_value();
    }
    return false;
}

// The key a script names between angle brackets ("Enter", "F11", "Ctrl+C",
// "Lt"), as the BIOS gives it; false when the name is none of them.
bool NamedKeyStroke(std::string_view name, KeyStroke& stroke) {
    // Lets a script type a '<' that would otherwise open a key name: <Lt>Enter> types the seven
    // characters <Enter>.
    if (name == "Lt") {
        stroke = {'<', 0};
        return true;
    }
    for (const NamedKey& named : namedKeys) {
        if (named.name != name) continue;
        stroke = BiosKeyStroke(named.key, {});
        return true;
    }
    if (int n = FunctionNumber(name)) {
        // Counts on PcKey holding f1 to f12 in a row: F3 is f1 + 2.
        stroke = BiosKeyStroke(static_cast<PcKey>(static_cast<int>(PcKey::f1) + n - 1), {});
        return true;
    }
    return ModifiedLetter(name, stroke);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        // Trailing blanks leave nothing between start and i. Without the test they would add an
        // empty word, upsetting the callers' word counts and ParseLine's look at words[0][0].
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::string TrimBlanks(const std::string& text) {
    size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) ++first;
    size_t last = text.size();
    while (last > first && IsBlank(text[last - 1])) --last;
    // For a text of blanks only, last has stopped at first, and the result is empty.
    return text.substr(first, last - first);
}

bool IsDigits(const std::string& text) {
    // Refusing an empty text makes a lone "-" fail in ParseInteger.
    if (text.empty()) return false;
    for (char c : text) {
        // The cast matters for bytes above 127: as negative char values they are outside what
        // isdigit accepts.
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// An optionally signed decimal integer of a sensible size.
bool ParseInteger(const std::string& text, int& value) {
    std::string digits =
        (!text.empty() && (text[0] == '-' || text[0] == '+')) ? text.substr(1) : text;
    // Six digits at most, leading zeros counted, keep the value within -999999 to 999999, so atoi
    // cannot overflow. It reads the sign itself from the full text.
    if (!IsDigits(digits) || digits.size() > 6) return false;
    value = std::atoi(text.c_str());
    return true;
}

// Digits with an optional fraction: 2, 0.5, .25, 3. ; never negative.
bool ParseSeconds(const std::string& text, double& seconds) {
    // Splits at the first dot. A second dot lands in the fraction and fails the digit check, as
    // signs and exponents do: 1.5.2, -1 and 1e3 are refused.
    size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    bool wholeOk = whole.empty() || IsDigits(whole);
    bool fractionOk = fraction.empty() || IsDigits(fraction);
    // One side of the dot may be empty but not both, so a lone "." is refused.
    if (!wholeOk || !fractionOk || (whole.empty() && fraction.empty()) || whole.size() > 9)
        return false;
    seconds = std::strtod(text.c_str(), nullptr);
    return std::isfinite(seconds);
}

// `at` is where the optional button word would stand: 1 after down or up, 3 after click and its
// coordinates. No word means the left button; a further word is an error.
bool ParseButton(const std::vector<std::string>& words, size_t at, bool& right) {
    if (words.size() == at) {
        right = false;
        return true;
    }
    if (words.size() != at + 1) return false;
    if (words[at] == "left" || words[at] == "right") {
        right = words[at] == "right";
        return true;
    }
    return false;
}

// "N-N-N" or "N:N:N" with fixed widths.
bool SplitFixed(const std::string& text, char separator, const std::array<size_t, 3>& widths,
                std::array<int, 3>& parts) {
    size_t at = 0;
    for (size_t i = 0; i < 3; ++i) {
        // `at` never passes the end of the text, so substr cannot throw. After a final separator
        // it stands at the end, and the empty part fails the width check. For 08:30:00 the parts
        // start at 0, 3 and 6.
        std::string part = text.substr(at, widths[i]);
        if (part.size() != widths[i] || !IsDigits(part)) return false;
        parts[i] = std::atoi(part.c_str());
        at += widths[i];
        if (i < 2) {
            if (at >= text.size() || text[at] != separator) return false;
            ++at;
        }
    }
    // Anything after the third part refuses the text.
    return at == text.size();
}

// The word count is tested first, so words[1] and words[2] exist when read. CivilSeconds then
// refuses what fits the widths but not the calendar, such as month 13, and `seconds` is written
// only on success.
bool ParseClock(const std::vector<std::string>& words, double& seconds) {
    std::array<int, 3> date{}, time{};
    return words.size() == 3 && SplitFixed(words[1], '-', {4, 2, 2}, date) &&
           SplitFixed(words[2], ':', {2, 2, 2}, time) &&
           CivilSeconds(date[0], date[1], date[2], time[0], time[1], time[2], seconds);
}

ScriptStep Pointer(StepKind kind, int x, int y, bool right) {
    ScriptStep step;
    step.kind = kind;
    step.x = x;
    step.y = y;
    step.right = right;
    step.delayAfter = stepPause;
    return step;
}

// One move, then a press and release for each click. A double click is five steps, its second
// press due 0.1 seconds after the first.
void AddClick(std::vector<ScriptStep>& out, int x, int y, bool right, int clicks) {
    out.push_back(Pointer(StepKind::move, x, y, false));
    for (int i = 0; i < clicks; ++i) {
        out.push_back(Pointer(StepKind::down, 0, 0, right));
        out.push_back(Pointer(StepKind::up, 0, 0, right));
    }
}

bool ParsePointerLine(const std::vector<std::string>& words, std::vector<ScriptStep>& out) {
    const std::string& verb = words[0];
    bool right = false;
    int x = 0, y = 0;
    if (verb == "down" || verb == "up") {
        if (!ParseButton(words, 1, right)) return false;
        out.push_back(Pointer(verb == "down" ? StepKind::down : StepKind::up, 0, 0, right));
        return true;
    }
    // Down and up have returned by now; the other verbs all need two coordinates, which may be
    // negative or off the screen.
    if (words.size() < 3 || !ParseInteger(words[1], x) || !ParseInteger(words[2], y)) return false;
    if (verb == "move" && words.size() == 3) {
        out.push_back(Pointer(StepKind::move, x, y, false));
        return true;
    }
    if (verb == "click" && ParseButton(words, 3, right)) {
        AddClick(out, x, y, right, 1);
        return true;
    }
    // Takes no button word: a double click is made with the left button.
    if (verb == "dblclick" && words.size() == 3) {
        AddClick(out, x, y, false, 2);
        return true;
    }
    return false;
}

bool ParseFileLine(const std::string& verb, const std::string& rest, std::vector<ScriptStep>& out) {
    ScriptStep step;
    step.kind = verb == "shot" ? StepKind::shot : StepKind::textDump;
    step.file = TrimBlanks(rest);
    if (step.kind == StepKind::shot) {
        std::vector<std::string> words = Words(step.file);
        // The word is a flag only behind a file name: "shot pointer" writes a file called pointer,
        // while "shot a b pointer" writes "a b" with the pointer shown.
        if (words.size() >= 2 && words.back() == "pointer") {
            step.withPointer = true;
            // 7 is the length of "pointer". The name was trimmed before, so the word stands right
            // at its end; the second trim drops the blanks before it.
            step.file = TrimBlanks(step.file.substr(0, step.file.size() - 7));
        }
    }
    if (step.file.empty()) return false;
    out.push_back(step);
    return true;
}

// One line without its line end; false when it matches no form.
bool ParseLine(const std::string& line, std::vector<ScriptStep>& out) {
    std::string body = line;
    while (!body.empty() && IsBlank(body.front())) body.erase(body.begin());
    std::vector<std::string> words = Words(body);
    // Blank lines and comments succeed without adding a step. A '#' starts a comment only as the
    // first character of the first word; "move 1 2 # x" is refused.
    if (words.empty() || words[0][0] == '#') return true;
    const std::string& verb = words[0];
    // Cutting by the verb's length works only because the leading blanks are already gone from
    // `body`.
    std::string rest = body.substr(verb.size());

    if (verb == "key") {
        // Everything after "key " is typed, blanks included.
        if (rest.size() < 2 || rest[0] != ' ') return false;
        // Only one space is dropped, so two spaces and an a type a space and then a.
        for (const KeyStroke& stroke : KeyStrokesOf(rest.substr(1))) {
            // One past the limit is enough for the script to be refused.
            if (out.size() > mostScriptSteps) break;
            ScriptStep step;
            step.kind = StepKind::key;
            step.keyStroke = stroke;
            step.delayAfter = stepPause;
            out.push_back(step);
        }
        return true;
    }
    if (verb == "move" || verb == "down" || verb == "up" || verb == "click" || verb == "dblclick") {
        return ParsePointerLine(words, out);
    }
    if (verb == "shot" || verb == "text") return ParseFileLine(verb, rest, out);

    // The parsers below write straight into this step's fields. When one fails, the chain ends in
    // return false and the step is never pushed.
    ScriptStep step;
    if (verb == "wait" && words.size() == 2 && ParseSeconds(words[1], step.delayAfter)) {
        step.kind = StepKind::wait;
    } else if (verb == "clock" && ParseClock(words, step.clockTime)) {
        step.kind = StepKind::setClock;
    } else if (verb == "quit" && words.size() == 1) {
        step.kind = StepKind::quit;
    } else {
        return false;
    }
    out.push_back(step);
    return true;
}

}  // namespace

// A character with no code page 437 form types nothing in the launcher's
// own fields; a running program gets it as it was typed (KeyStroke::unicode).
std::vector<KeyStroke> KeyStrokesOf(const std::string& text) {
    std::vector<KeyStroke> strokes;
    std::string run;  // code page 437 text not yet turned into strokes
    // Text is gathered into runs because Cp437KeyStrokes must see a '<' and its '>' together to
    // find a named key.
    auto flush = [&] {
        std::vector<KeyStroke> typed = Cp437KeyStrokes(run);
        strokes.insert(strokes.end(), typed.begin(), typed.end());
        run.clear();
    };
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<uint8_t>(text[i]);
        // The lead byte gives the length: 0xC3 means 2, 0xE2 means 3, 0xF0 means 4. ASCII and
        // continuation bytes give 1.
        size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A stray byte is a character of its own, so that it costs no more.
        for (size_t k = 1; k < length; ++k) {
            // A missing or wrong following byte sets the length to 1, which also ends the loop.
            // The next round then starts at the very next byte: C3 41 is a stray C3 followed by a
            // normal A.
            if (i + k >= text.size() || (static_cast<uint8_t>(text[i + k]) & 0xC0) != 0x80)
                length = 1;
        }
        std::string character = text.substr(i, length);
        i += length;
        std::string cp437 = Utf8ToCp437(character, '\0');
        // A zero in the result marks a character without a code page 437 form, which must leave
        // the run and go on as Unicode.
        if (cp437.find('\0') == std::string::npos) {
            run += cp437;
            continue;
        }
        char32_t code = CodePointOf(character);
        if (code == 0) continue;  // not UTF-8: nothing typed
        // The gathered text was typed before this character, so its strokes must go in first or
        // the order would be swapped.
        flush();
        KeyStroke stroke;
        stroke.unicode = code;
        strokes.push_back(stroke);
    }
    flush();
    return strokes;
}

std::vector<KeyStroke> Cp437KeyStrokes(const std::string& text) {
    std::vector<KeyStroke> strokes;
    for (size_t i = 0; i < text.size();) {
        // A '<' that opens no key name is typed as it stands.
        size_t close = text[i] == '<' ? text.find('>', i) : std::string::npos;
        KeyStroke named;
        if (close != std::string::npos &&
            NamedKeyStroke(std::string_view(text).substr(i + 1, close - i - 1), named)) {
            strokes.push_back(named);
            i = close + 1;
        } else {
            // For an unknown name only the '<' is typed, and the scan goes on just behind it. In
            // "<a<Tab>" the name "a<Tab" is unknown, so '<' and 'a' are typed and <Tab> is still
            // found.
            strokes.push_back({static_cast<uint8_t>(text[i++]), 0});
        }
    }
    return strokes;
}

bool CivilSeconds(int year, int month, int day, int hour, int minute, int second, double& seconds) {
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month must be checked before it indexes monthDays on the next line.
    if (year < 1970 || month < 1 || month > 12 || day < 1) return false;
    if (day > monthDays[month - 1] + (month == 2 && leap ? 1 : 0)) return false;
    if (hour > 23 || minute > 59 || second > 59) return false;
    // Days from 1970-01-01 by the usual era arithmetic (March-based years).
    int y = year - (month <= 2 ? 1 : 0);
    int era = y / 400;
    int yearOfEra = y - era * 400;
    // With March as month 0 the leap day comes last in the year, and (153 * m + 2) / 5 gives the
    // days before month m: 31 for April, 61 for May.
    int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era is 400 years, or 146097 days. For 1970-01-01 the era is 4 and dayOfEra 135080, so
    // 584388 + 135080 - 719468 = 0.
    long days = long(era) * 146097 + dayOfEra - 719468;
    // Multiplied as double, since a 32-bit long would overflow from day 24856 on.
    seconds = double(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
    return true;
}

// After a refused command `steps` still holds what earlier lines gave, so only the return value
// tells whether the list is complete. An empty text succeeds with no steps.
bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
    steps.clear();
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack its newline; start then moves past the end and the loop stops.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++lineNumber;
        std::string where = "script line " + std::to_string(lineNumber) + ": ";
        // Checked before parsing, so an overlong key line is never expanded; the message quotes
        // only its first 80 bytes.
        if (line.size() > longestScriptLine) {
            error = where + "longer than " + std::to_string(longestScriptLine) +
                    " bytes, not a command: " + line.substr(0, 80) + "...";
            steps.clear();
            return false;
        }
        if (!ParseLine(line, steps)) {
            error = where + "not a command: " + line;
            return false;
        }
        // Checking after each line is enough: a key line stops itself one past the limit, and the
        // other forms add five steps at most.
        if (steps.size() > mostScriptSteps) {
            error = where + "more than " + std::to_string(mostScriptSteps) +
                    " steps (keys, moves, presses, waits), not a script";
            steps.clear();
            return false;
        }
        start = end + 1;
    }
    return true;
}
