/*
 * Turns the argument words into a filled CommandLine or one error sentence, and supplies the help
 * and version texts. ParseCommandLine sets the defaults, then takes the words from left to right:
 * FindOption tells whether a name is known and needs a value, and ApplyOption stores that value or
 * hands it to a parser. Tests that depend on several options or on a default wait until the loop
 * is over. Nothing is printed here; the caller shows the error or the text.
 */
#include "startup/command_line.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "display/rom_font.h"

namespace fs = std::filesystem;

namespace {

// A HOME that is set but empty counts as unset, and the password entry of the real user id is
// tried next. An empty result is not yet an error: --drive may still replace it before CheckDrive
// refuses it.
std::string UserHome() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return "";
}

// The length test comes first, so that both indexed characters exist; it also refuses a bare "C=".
// "c=/srv/dos" yields "/srv/dos", whose existence is left to CheckDrive.
bool ParseDrive(const std::string& value, std::string& driveC, std::string& error) {
    if (value.size() < 3 || (value[0] != 'C' && value[0] != 'c') || value[1] != '=') {
        error = "--drive " + value + ": expected C=DIR (only drive C: can be mapped)";
        return false;
    }
    driveC = value.substr(2);
    return true;
}

bool ParseScale(const std::string& value, int& scale, std::string& error) {
    // Two digits at most keep atoi far from overflow. "08" passes as 8, while "016", "+2" and "2x"
    // are refused.
    bool digits = !value.empty() && value.size() <= 2 &&
                  value.find_first_not_of("0123456789") == std::string::npos;
    // Malformed text becomes 0, which the range test below refuses along with a typed 0 or 17.
    scale = digits ? std::atoi(value.c_str()) : 0;
    if (scale < 1 || scale > 16) {
        error = "--scale " + value + ": expected a whole number from 1 to 16";
        return false;
    }
    return true;
}

// The drive directory must exist; it is kept absolute so that nothing depends
// on the directory the program was started from.
bool CheckDrive(std::string& driveC, std::string& error) {
    std::error_code failure;
    // The error_code form does not throw, so a path that cannot be examined is reported as not a
    // directory.
    if (driveC.empty() || !fs::is_directory(driveC, failure)) {
        error = driveC.empty() ? "no home directory to stand for drive C: (use --drive C=DIR)"
                               : "--drive C=" + driveC + ": not a directory";
        return false;
    }
    // Started in /home/u, "games/../dos/" becomes "/home/u/dos/" and then loses its final slash.
    // The ".." is resolved on the text alone, without following symbolic links. The size test
    // below keeps the root "/" whole.
    driveC = fs::absolute(driveC, failure).lexically_normal().string();
    if (driveC.size() > 1 && driveC.back() == '/') driveC.pop_back();
    return true;
}

struct OptionForm {
    const char* name;
    bool takesValue;
};

// A new option needs a row here and a branch in ApplyOption: with the row alone it would be
// accepted and do nothing. The count must equal the rows, since a spare element would give
// FindOption a null name to compare.
constexpr std::array<OptionForm, 11> optionForms = {{
    {"--drive", true},
    {"--headless", false},
    {"--script", true},
    {"--no-mouse", false},
    {"--rom-font", true},
    {"--dos-emulator", true},
    {"--scale", true},
    {"--fullscreen", false},
    {"--help", false},
    {"--version", false},
    {"-h", false},
}};

const OptionForm* FindOption(const std::string& name) {
    for (const OptionForm& form : optionForms)
        if (name == form.name) return &form;
    return nullptr;
}

// One option with its value, already split from `--name=value` or taken from
// the next word.
bool ApplyOption(const std::string& name, const std::string& value, CommandLine& line,
                 bool& scriptGiven, std::string& error) {
    if (name == "--help" || name == "-h") {
        line.help = true;
    } else if (name == "--version") {
        line.version = true;
    } else if (name == "--drive") {
        return ParseDrive(value, line.driveC, error);
    } else if (name == "--headless") {
        line.host.headless = true;
    } else if (name == "--script") {
        line.host.scriptPath = value;
        scriptGiven = true;
        if (value.empty()) {
            error = "--script: the file name is empty";
            return false;
        }
    } else if (name == "--no-mouse") {
        line.noMouse = true;
    } else if (name == "--rom-font") {
        line.romFont = value;
    } else if (name == "--dos-emulator") {
        line.dosEmulator = value;
        // The search also finds nothing in an empty string, so "" and a command of blanks are both
        // refused.
        if (value.find_first_not_of(" \t") == std::string::npos) {
            error = "--dos-emulator: the command is empty";
            return false;
        }
    } else if (name == "--scale") {
        return ParseScale(value, line.host.window.scale, error);
    } else if (name == "--fullscreen") {
        line.host.window.fullscreen = true;
    }
    return true;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line, std::string& error) {
    // Starting from a fresh object lets no setting of an earlier call survive. The defaults below
    // are overwritten by options, and a repeated option keeps its last value.
    line = CommandLine{};
    line.driveC = UserHome();
    line.romFont = defaultRomFontPath;
    bool scriptGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Only the first '=' splits, so "--drive=C=/srv" gives the name "--drive" and the value
        // "C=/srv". A word without the two dashes stays whole, which makes "-h=1" or a plain file
        // name an unknown option.
        size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
        std::string name = word.substr(0, equals);
        const OptionForm* form = FindOption(name);
        if (!form) {
            error = name + ": unknown option (see --help)";
            return false;
        }
        std::string value;
        if (equals != std::string::npos) {
            // The '=' itself is refused here, even with nothing after it, as in "--headless=".
            if (!form->takesValue) {
                error = name + ": takes no value (given \"" + word.substr(equals + 1) + "\")";
                return false;
            }
            value = word.substr(equals + 1);
        } else if (form->takesValue) {
            if (i + 1 >= args.size()) {
                error = name + ": a value must follow";
                return false;
            }
            // The next word is taken whatever it looks like: "--script --headless" names a script
            // "--headless" and leaves headless off.
            value = args[++i];
        }
        if (!ApplyOption(name, value, line, scriptGiven, error)) return false;
        // Help and version answer at once, whatever follows them.
        if (line.help || line.version) return true;
    }
    // Tested after the loop so that --script may stand before --headless.
    if (scriptGiven && !line.host.headless) {
        error = "--script: only with --headless";
        return false;
    }
    // Checks the default and a given directory alike. Help and version have returned before this,
    // so they work without a usable home directory.
    return CheckDrive(line.driveC, error);
}

std::string UsageText() {
    // The font path comes from the constant that ParseCommandLine uses, but "dosbox" and the range
    // 1 to 16 are typed in and must follow CommandLine and ParseScale by hand.
    return "Usage: orvane [--drive C=DIR] [--headless [--script FILE]] [--no-mouse]\n"
           "              [--rom-font FILE] [--dos-emulator CMD] [--scale N] [--fullscreen]\n"
           "              [--help] [--version]\n"
           "\n"
           "Vyr Orvane, a program launcher for an emulated DOS PC.\n"
           "An option's value is the next word or follows '=' (--scale=2).\n"
           "\n"
           "  --drive C=DIR       the directory that stands for drive C: (default: your\n"
           "                      home directory); the launcher's home is C:\\orvane,\n"
           "                      DIR/orvane, made from the sample menu on the first run\n"
           "  --headless          no window: a virtual clock and scripted input\n"
           "  --script FILE       with --headless: the script to play (- reads standard\n"
           "                      input)\n"
           "  --no-mouse          run as though no mouse driver were installed\n"
           "  --rom-font FILE     the 8 x 16 character set, a PSF file in code page 437\n"
           "                      layout (default: " +
           std::string(defaultRomFontPath) +
           ")\n"
           "  --dos-emulator CMD  the command that runs DOS programs (.exe, .com, .bat);\n"
           "                      default: dosbox\n"
           "  --scale N           window: integer scale of the 640 x 480 screen, 1 to 16\n"
           "  --fullscreen        window: the whole display\n"
           "  -h, --help          print this help\n"
           "  --version           print the version\n"
           "\n"
           "Exit status: 0 after an orderly end, 1 when start-up stopped with the loading\n"
           "report, 2 for a bad command line, script or font or no display to open a\n"
           "window on, 3 without a mouse. See orvane(1) for the script language.\n";
}

std::string VersionText() { return std::string("orvane (Vyr Orvane) ") + ORVANE_VERSION + "\n"; }
