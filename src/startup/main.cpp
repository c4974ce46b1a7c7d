/*
 * Takes the program from its argument words to its exit status. The command line, the font and the
 * host are settled first, and a failure in one of them ends with status 2. Then the machine is
 * reset, the home directory is made if needed, and RunStartUp takes over; it never returns, so its
 * end arrives here as an exception.
 */
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "display/host_choice.h"
#include "display/machine.h"
#include "display/rom_font.h"
#include "startup/command_line.h"
#include "startup/first_run.h"
#include "startup/startup.h"

namespace {

int Refuse(const std::string& message) {
    std::fprintf(stderr, "orvane: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    std::string error;
    if (!ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), line, error))
        return Refuse(error);
    if (line.help || line.version) {
        std::fputs((line.help ? UsageText() : VersionText()).c_str(), stdout);
        return 0;
    }
    if (!LoadRomFont(line.romFont, error)) {
        return Refuse("cannot use the 8 x 16 font " + line.romFont +
                      " (--rom-font FILE): " + error);
    }
    // Before the window host, which then leaves these signals to us.
    CloseOnTermination();
    std::unique_ptr<Host> host = MakeHost(line.host, error);
    if (!host) return Refuse(error);

    // The machine gets a plain pointer while main keeps ownership, so the host is declared outside
    // the try block and outlives the handlers too.
    ResetMachine(host.get(), line.driveC);
    Pc().mouse.installed = !line.noMouse;
    state.dosEmulator = line.dosEmulator;
    std::string created;
    if (!CreateHomeOnFirstRun(line.driveC, SampleHomeCandidates(RunningExecutable()), created,
                              error)) {
        // Not fatal: the start-up still runs.
        std::fprintf(stderr, "orvane: %s\n", error.c_str());
    } else if (!created.empty()) {
        std::fprintf(stderr, "orvane: %s\n", created.c_str());
    }
    try {
        RunStartUp();
    } catch (const ProgramEnded& ended) {
        return ended.status;
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler must come before the general one.
        return EndOutOfMemory();
    } catch (const std::exception& failure) {
        // Not a way the program means to end: say so rather than abort.
        std::fprintf(stderr, "orvane: internal error: %s\n", failure.what());
        return 70;
    }
}
