#include "core/limits.h"
#include "display/machine.h"

std::string ReadKey() {
    PollHost();
    Machine& pc = Pc();
    if (pc.keyboard.empty()) return "";
    KeyStroke key = pc.keyboard.front();
    pc.keyboard.pop_front();
    if (key.character == 0) return std::string(1, '\0') + static_cast<char>(key.scanCode);
    return std::string(1, static_cast<char>(key.character));
}

bool KeyWaiting() {
    PollHost();
    return !Pc().keyboard.empty();
}

void FlushKeyboard() {
    for (int i = 0; i < keyboardBufferSize; ++i) ReadKey();
}
