#include "startup/command_line.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "display/rom_font.h"

namespace fs = std::filesystem;

namespace {

std::string UserHome() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return "";
}

bool ParseDrive(const std::string& value, std::string& driveC, std::string& error) {
    if (value.size() < 3 || (value[0] != 'C' && value[0] != 'c') || value[1] != '=') {
        error = "--drive " + value + ": expected C=DIR (only drive C: can be mapped)";
        return false;
    }
    driveC = value.substr(2);
    return true;
}

bool ParseScale(const std::string& value, int& scale, std::string& error) {
    bool digits = !value.empty() && value.size() <= 2 &&
                  value.find_first_not_of("0123456789") == std::string::npos;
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
    if (driveC.empty() || !fs::is_directory(driveC, failure)) {
        error = driveC.empty() ? "no home directory to stand for drive C: (use --drive C=DIR)"
                               : "--drive C=" + driveC + ": not a directory";
        return false;
    }
    driveC = fs::absolute(driveC, failure).lexically_normal().string();
    if (driveC.size() > 1 && driveC.back() == '/') driveC.pop_back();
    return true;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line, std::string& error) {
    line = CommandLine{};
    line.driveC = UserHome();
    line.romFont = defaultRomFontPath;
    bool scriptGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        bool takesValue = option == "--drive" || option == "--script" || option == "--rom-font" ||
                          option == "--scale";
        if (takesValue && i + 1 >= args.size()) {
            error = option + ": a value must follow";
            return false;
        }
        if (option == "--help") {
            line.help = true;
            return true;
        } else if (option == "--version") {
            line.version = true;
            return true;
        } else if (option == "--drive") {
            if (!ParseDrive(args[++i], line.driveC, error)) return false;
        } else if (option == "--headless") {
            line.host.headless = true;
        } else if (option == "--script") {
            line.host.scriptPath = args[++i];
            scriptGiven = true;
            if (line.host.scriptPath.empty()) {
                error = "--script: the file name is empty";
                return false;
            }
        } else if (option == "--no-mouse") {
            line.noMouse = true;
        } else if (option == "--rom-font") {
            line.romFont = args[++i];
        } else if (option == "--scale") {
            if (!ParseScale(args[++i], line.host.window.scale, error)) return false;
        } else if (option == "--fullscreen") {
            line.host.window.fullscreen = true;
        } else {
            error = option + ": unknown option (see --help)";
            return false;
        }
    }
    if (scriptGiven && !line.host.headless) {
        error = "--script: only with --headless";
        return false;
    }
    return CheckDrive(line.driveC, error);
}

std::string UsageText() {
    return "Usage: orvane [--drive C=DIR] [--headless [--script FILE]] [--no-mouse]\n"
           "              [--rom-font FILE] [--scale N] [--fullscreen] [--help] [--version]\n"
           "\n"
           "Vyr Orvane, a program launcher for an emulated DOS PC.\n"
           "\n"
           "  --drive C=DIR     the directory that stands for drive C: (default: your home\n"
           "                    directory); the launcher's home is C:\\orvane, DIR/orvane\n"
           "  --headless        no window: a virtual clock and scripted input\n"
           "  --script FILE     with --headless: the script to play (- reads standard input)\n"
           "  --no-mouse        run as though no mouse driver were installed\n"
           "  --rom-font FILE   the 8 x 16 character set, a PSF file in code page 437 layout\n"
           "                    (default: " +
           std::string(defaultRomFontPath) +
           ")\n"
           "  --scale N         window: integer scale of the 640 x 480 screen\n"
           "  --fullscreen      window: the whole display, letterboxed\n"
           "  --help            print this help\n"
           "  --version         print the version\n"
           "\n"
           "Exit status: 0 after an orderly end, 1 when start-up stopped with the loading\n"
           "report, 2 for a bad command line, script or font, 3 without a mouse.\n";
}

std::string VersionText() { return std::string("orvane (Vyr Orvane) ") + ORVANE_VERSION + "\n"; }
