#include "display/dos_emulator.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "display/cp437.h"
#include "display/dos_paths.h"
#include "display/host.h"
#include "display/machine.h"
#include "display/platform.h"

namespace {

// The DOS command tail holds 127 bytes with its closing return; the
// emulator cuts what is longer without a word.
constexpr size_t longestArguments = 126;

bool IsRunnable(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// The host path of the command, looked up as execvp would (empty PATH
// entries aside: the launcher's own directory means nothing here); a path
// made absolute, since the child starts in the DOS current directory.
std::string FindExecutable(const std::string& command) {
    if (command.empty()) return "";
    if (command.find('/') != std::string::npos) {
        if (!IsRunnable(command)) return "";
        if (command[0] == '/') return command;
        char* here = getcwd(nullptr, 0);
        std::string absolute = here ? std::string(here) + "/" + command : command;
        std::free(here);
        return absolute;
    }
    const char* variable = std::getenv("PATH");
    std::string directories = variable && *variable ? variable : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= directories.size()) {
        size_t end = directories.find(':', start);
        if (end == std::string::npos) end = directories.size();
        std::string directory = directories.substr(start, end - start);
        if (!directory.empty() && IsRunnable(directory + "/" + command))
            return directory + "/" + command;
        start = end + 1;
    }
    return "";
}

std::string UpperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The name the emulator knows a host path below the drive by, or false with
// the first component it cannot reach under that name.
bool EmulatorName(const std::string& hostPath, std::string& dosName, std::string& unreachable) {
    const std::string& drive = Pc().dos.driveC;
    std::string rest = hostPath.substr(std::min(drive.size(), hostPath.size()));
    dosName = "C:";
    size_t start = 0;
    while (start < rest.size()) {
        size_t end = rest.find('/', start + 1);
        if (end == std::string::npos) end = rest.size();
        std::string component = rest.substr(start + 1, end - start - 1);
        if (!IsShortName(component)) {
            unreachable = component;
            return false;
        }
        dosName += "\\" + UpperAscii(component);
        start = end;
    }
    if (dosName == "C:") dosName = "C:\\";
    return true;
}

// A host name that is `name` but for the case of some of its letters.
bool IsCaseTwin(const char* other, const std::string& name) {
    if (std::strlen(other) != name.size() || name == other) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (dos_program_detail::Lower(other[i]) != dos_program_detail::Lower(name[i])) return false;
    }
    return true;
}

// The first component of the host paths below the drive that another name
// of its directory matches but for case: the emulator gives the plain name
// to whichever it reads first and a made-up one to the other, so neither is
// sure to be reached. "" when there is none. Each directory is read once:
// the drive may be a home directory of many thousand entries.
std::string FirstCaseTwin(const std::vector<std::string>& hostPaths) {
    struct Component {
        std::string directory, name;
    };
    const std::string& drive = Pc().dos.driveC;
    std::vector<Component> components;
    for (const std::string& path : hostPaths) {
        size_t slash = std::min(drive.size(), path.size());
        while (slash < path.size()) {
            size_t next = path.find('/', slash + 1);
            if (next == std::string::npos) next = path.size();
            components.push_back({path.substr(0, slash), path.substr(slash + 1, next - slash - 1)});
            slash = next;
        }
    }
    std::set<std::string> listed, twins;
    for (const Component& component : components) {
        if (!listed.insert(component.directory).second) continue;
        DIR* directory = opendir(component.directory.c_str());
        if (!directory) continue;
        while (const dirent* entry = readdir(directory)) {
            for (const Component& other : components) {
                if (other.directory == component.directory && IsCaseTwin(entry->d_name, other.name))
                    twins.insert(other.directory + "/" + other.name);
            }
        }
        closedir(directory);
    }
    for (const Component& component : components) {
        if (twins.count(component.directory + "/" + component.name)) return component.name;
    }
    return "";
}

std::string RefusedCharacterLine(char c) {
    std::string shown = c == '\n' || c == '\r' ? "saut de ligne"
                        : static_cast<unsigned char>(c) < 32 || c == 127
                            ? "code " + std::to_string(static_cast<unsigned char>(c))
                            : std::string(1, c);
    return "Commande DOS refus\x82"
           "e, caract\x8are interdit: " +
           shown;
}

std::string UnreachableLine(const std::string& hostName) {
    return "Nom inaccessible sous DOS (8 + 3 caract\x8ares): " + Utf8ToCp437(hostName);
}

// The checks that need no emulator: the line's characters, the program and
// the directories the emulator is to reach.
std::string CheckReach(const DosProgramLine& line, std::string& program, std::string& directory) {
    size_t refused = RefusedCharacter(line.program + line.arguments);
    if (refused != std::string::npos)
        return RefusedCharacterLine((line.program + line.arguments)[refused]);
    if (line.arguments.size() > longestArguments)
        return "Arguments trop longs pour DOS (126 caract\x8ares au plus)";
    ResolvedPath resolved;
    if (!ResolveDosPath(line.program, resolved) || !FileExists(line.program))
        return "Programme DOS introuvable: " + line.program;
    std::string unreachable;
    if (!EmulatorName(resolved.host, program, unreachable)) return UnreachableLine(unreachable);
    std::string programHost = resolved.host;
    // The directory as it was entered: its upper-cased DOS name, looked up
    // again, could meet a twin of it.
    resolved.host = Pc().dos.currentHost;
    if ((resolved.host.empty() && !ResolveDosPath(CurrentDirectory(), resolved)) ||
        !EmulatorName(resolved.host, directory, unreachable))
        return UnreachableLine(unreachable);
    std::string twin = FirstCaseTwin({programHost, resolved.host});
    if (!twin.empty())
        return "Nom ambigu sous DOS (un autre ne diff\x8are que par la casse): " +
               Utf8ToCp437(twin);
    if (RefusedCharacter(Pc().dos.driveC) != std::string::npos)
        return "Lecteur C: impossible \x85 monter dans l'\x82mulateur DOS: " +
               Utf8ToCp437(Pc().dos.driveC);
    return "";
}

}  // namespace

DosRun PlanDosRun(const DosProgramLine& line, const std::string& emulator,
                  const std::string& configFile) {
    DosRun run;
    std::string program, directory;
    run.refusal = CheckReach(line, program, directory);
    if (!run.refusal.empty()) return run;
    std::string executable = FindExecutable(emulator);
    ResolvedPath config;
    if (executable.empty() || !ResolveDosPath(configFile, config)) {
        run.refusal = "\x82mulateur DOS introuvable: " + Utf8ToCp437(emulator);
        return run;
    }
    std::string command = (line.isBatch ? "CALL " : "") + program + line.arguments;
    run.arguments = {executable,
                     "-conf",
                     config.host,
                     "-c",
                     "mount c \"" + Pc().dos.driveC + "\"",
                     "-c",
                     "C:",
                     "-c",
                     "CD " + directory.substr(2),
                     "-c",
                     command,
                     "-c",
                     "EXIT"};
    // The headless host, the only one on a virtual clock, has no display
    // for the emulator's window nor a sound card to give it.
    if (Pc().host && Pc().host->ClockIsVirtual())
        run.environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    return run;
}

std::string RunDosProgram(const DosProgramLine& line, const std::string& emulator,
                          const std::string& configFile) {
    DosRun run = PlanDosRun(line, emulator, configFile);
    if (!run.refusal.empty()) return run.refusal;
    // Written once: whoever wants other settings may edit it afterwards.
    if (!FileExists(configFile) && !WriteWholeFile(configFile, DosEmulatorConfiguration()))
        return "Configuration de l'\x82mulateur DOS non enregistr\x82"
               "e: " +
               configFile;
    RunProgram(run.arguments, run.environment);
    return "";
}

std::string DosEmulatorConfiguration() {
    return "# Vyr Orvane: configuration de DOSBox pour les programmes DOS du menu.\n"
           "# Ecrite quand elle manque; le lecteur C:, le repertoire et le programme\n"
           "# viennent de la ligne de commande de l'emulateur (-c).\n"
           "[sdl]\n"
           "fullscreen=false\n"
           "\n"
           "[autoexec]\n";
}
