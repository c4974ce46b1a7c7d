/*
 * Turns the text of one desktop entry into a menu program, or into nothing when the entry is
 * hidden, nameless or without a usable command. ReadDesktopEntry drives the rest: it collects the
 * keys of the main group, undoes the string escapes, splits the Exec value into arguments without
 * field codes, then quotes these again for /bin/sh. One category table serves both the choice of a
 * group and the test of a group's name, so the two agree.
 */
#include "desktop/desktop_entries.h"

#include <cctype>
#include <map>

namespace {

std::string TrimBlanks(const std::string& text) {
    size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

// The string value escapes: \s \n \t \r \\.
std::string Unescape(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        char next = value[++i];
        out += next == 's'   ? ' '
               : next == 'n' ? '\n'
               : next == 't' ? '\t'
               : next == 'r' ? '\r'
                             : next;
    }
    return out;
}

std::map<std::string, std::string> MainGroupKeys(const std::string& text) {
    std::map<std::string, std::string> keys;
    bool inMainGroup = false;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = TrimBlanks(text.substr(start, end - start));
        // Without a final newline, start goes to size + 1, past the loop's bound, so the last line
        // is read once.
        start = end == std::string::npos ? text.size() + 1 : end + 1;
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        // The first equals sign splits the line: "Exec=env A=b" gives the key Exec and the value
        // "env A=b". Keys of other groups are passed over, so an action's own Name or Exec cannot
        // replace the program's.
        size_t equals = line.find('=');
        if (!inMainGroup || equals == std::string::npos) continue;
        std::string key = TrimBlanks(line.substr(0, equals));
        if (keys.count(key) == 0) keys[key] = TrimBlanks(line.substr(equals + 1));
    }
    return keys;
}

bool IsTrue(const std::map<std::string, std::string>& keys, const std::string& key) {
    auto found = keys.find(key);
    return found != keys.end() && found->second == "true";
}

// A field code taken out of an argument: the whole argument goes when it is
// nothing but the code (%f, %U ...); %% stays as %.
enum class Code { keep, drop, broken };

// The argument is rewritten only when no code is broken. "--file=%f" becomes "--file=" and is
// kept, "%f%u" is dropped, "50%" is broken.
Code RemoveFieldCodes(std::string& argument) {
    std::string out;
    for (size_t i = 0; i < argument.size(); ++i) {
        if (argument[i] != '%') {
            out += argument[i];
            continue;
        }
        if (i + 1 == argument.size()) return Code::broken;
        char code = argument[++i];
        if (code == '%') {
            out += '%';
        } else if (std::string("fFuUickdDnNvm").find(code) == std::string::npos) {
            return Code::broken;
        }
    }
    // An argument that was empty from the start, written "" in Exec, is kept; only one emptied
    // here is dropped.
    bool onlyCodes = out.empty() && !argument.empty();
    argument = out;
    return onlyCodes ? Code::drop : Code::keep;
}

bool IsPlain(char c) {
    // The cast keeps isalnum defined for bytes above 127, which a signed char would pass as
    // negative numbers.
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string("-_./:=+,@%").find(c) != std::string::npos;
}

}  // namespace

std::optional<std::vector<std::string>> ExecArguments(const std::string& exec) {
    std::vector<std::string> arguments;
    std::string current;
    // inWord tells an empty argument from none: a "" b gives three arguments, the middle one
    // empty, while two blanks in a row add nothing. A closing quote does not end the word, so a"b
    // c"d is the single argument ab cd.
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        char c = exec[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size() &&
                       std::string("\"`$\\").find(exec[i + 1]) != std::string::npos) {
                current += exec[++i];
            } else {
                current += c;
            }
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord) arguments.push_back(current);
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (quoted) return std::nullopt;
    if (inWord) arguments.push_back(current);
    std::vector<std::string> kept;
    for (std::string& argument : arguments) {
        Code code = RemoveFieldCodes(argument);
        if (code == Code::broken) return std::nullopt;
        if (code == Code::keep) kept.push_back(argument);
    }
    if (kept.empty()) return std::nullopt;
    return kept;
}

std::string ShellCommand(const std::vector<std::string>& arguments) {
    std::string command;
    for (const std::string& argument : arguments) {
        if (!command.empty()) command += ' ';
        // An empty argument is not plain: it has to be written as '' or the shell would lose it.
        bool plain = !argument.empty();
        for (char c : argument) plain = plain && IsPlain(c);
        if (plain) {
            command += argument;
            continue;
        }
        command += '\'';
        // A single quote cannot stand inside single quotes, so it closes them, adds an escaped one
        // and opens them again: it's becomes 'it'\''s'.
        for (char c : argument) command += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += '\'';
    }
    return command;
}

namespace {

const std::pair<const char*, const char*> categoryGroups[] = {
    {"AudioVideo", "AUDIO ET VIDEO"}, {"Audio", "AUDIO ET VIDEO"}, {"Video", "AUDIO ET VIDEO"},
    {"Development", "DEVELOPPEMENT"}, {"Education", "EDUCATION"},  {"Game", "JEUX"},
    {"Graphics", "GRAPHISME"},        {"Network", "INTERNET"},     {"Office", "BUREAUTIQUE"},
    {"Science", "SCIENCES"},          {"Settings", "PARAMETRES"},  {"System", "SYSTEME"},
    {"Utility", "ACCESSOIRES"},
};
constexpr const char* otherGroup = "AUTRES";

}  // namespace

bool IsCategoryGroupName(const std::string& name) {
    for (const auto& [key, group] : categoryGroups) {
        if (name == group) return true;
    }
    return name == otherGroup;
}

// The order of the value decides, not that of the table: "GTK;Game;Utility;" skips GTK and gives
// JEUX. After a final semicolon start equals the size and the loop ends.
std::string CategoryGroupName(const std::string& categories) {
    size_t start = 0;
    while (start < categories.size()) {
        size_t end = categories.find(';', start);
        std::string category = categories.substr(start, end - start);
        for (const auto& [key, group] : categoryGroups) {
            if (category == key) return group;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return otherGroup;
}

std::optional<DesktopApplication> ReadDesktopEntry(const std::string& text) {
    std::map<std::string, std::string> keys = MainGroupKeys(text);
    if (keys["Type"] != "Application" || IsTrue(keys, "NoDisplay") || IsTrue(keys, "Hidden")) {
        return std::nullopt;
    }
    std::string name = Unescape(keys.count("Name[fr]") ? keys["Name[fr]"] : keys["Name"]);
    // The string escapes go first, as the quoting has its own: "a\\$b" in the file becomes "a\$b"
    // and then the argument a$b. A missing Exec reads as empty, yields no argument and so refuses
    // the entry.
    std::optional<std::vector<std::string>> arguments = ExecArguments(Unescape(keys["Exec"]));
    if (TrimBlanks(name).empty() || !arguments) return std::nullopt;
    DesktopApplication application;
    application.name = TrimBlanks(name);
    application.command = ShellCommand(*arguments);
    application.terminal = IsTrue(keys, "Terminal");
    application.category = CategoryGroupName(keys["Categories"]);
    return application;
}
