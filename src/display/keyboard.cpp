/*
 * Takes keystrokes from the machine's queue for the program, polling the host first so that a loop
 * waiting on either function keeps input arriving.
 */
#include "core/limits.h"
#include "display/machine.h"

namespace {

// Keys only a running program's terminal can take are nothing to the launcher.
void PassOverTerminalKeys(Machine& pc) {
    while (!pc.keyboard.empty() && pc.keyboard.front().unicode != 0) pc.keyboard.pop_front();
}

}  // namespace

std::string ReadKey() {
    PollHost();
    Machine& pc = Pc();
    PassOverTerminalKeys(pc);
    if (pc.keyboard.empty()) return "";
    KeyStroke key = pc.keyboard.front();
    pc.keyboard.pop_front();
    // An extended key such as Up comes back as two characters, 0 and then 72.
    if (key.character == 0) return std::string(1, '\0') + static_cast<char>(key.scanCode);
    return std::string(1, static_cast<char>(key.character));
}

bool KeyWaiting() {
    PollHost();
    PassOverTerminalKeys(Pc());
    return !Pc().keyboard.empty();
}

void FlushKeyboard() {
    for (int i = 0; i < keyboardBufferSize; ++i) ReadKey();
}
