/*
 * Holds the one emulated PC and the steps that reset it, poll its host and end it. A close asked
 * for by the host or by a signal becomes closeRequested, which PollHost answers by running
 * onClose.
 */
#include "display/machine.h"

#include <signal.h>

#include "core/limits.h"
#include "display/adapter.h"
#include "display/drawing_data.h"
#include "display/host.h"

namespace {

// The handler only sets this flag, as little else is allowed in a signal handler; the next poll
// acts on it.
volatile sig_atomic_t terminationAsked = 0;

void AskTermination(int) { terminationAsked = 1; }
}  // namespace

Machine theMachine;

void LoadDefaultPalette(VgaState& vga) { vga.palette = standardPalette; }

void ResetMachine(Host* host, const std::string& driveC) {
    Machine& pc = Pc();
    uint32_t generation = pc.vga.generation;
    pc = Machine{};
    Drawing() = DrawingData{};
    DrawingDataChanged();
    // A host that compares generations must still see the reset as a change.
    pc.vga.generation = generation + 1;
    pc.host = host;
    pc.dos.driveC = driveC;
    LoadDefaultPalette(pc.vga);
    pc.vga.textChars.fill(' ');
    pc.vga.textColours.fill(7);
}

void PushKey(Machine& pc, KeyStroke key) {
    if (pc.keyboard.size() >= size_t(keyboardBufferSize)) return;
    pc.keyboard.push_back(key);
}

void PollHostInput() {
    Machine& pc = Pc();
    if (pc.host) pc.host->Poll(pc);
    if (terminationAsked) pc.closeRequested = true;
}

void PollHost() {
    Machine& pc = Pc();
    PollHostInput();
    if (pc.closeRequested && pc.onClose) {
        auto onClose = pc.onClose;
        // Cleared before the call, so that a poll made inside onClose does not run it again.
        pc.onClose = nullptr;
        onClose();
    }
}

// Does not return: the host shuts down first, then the exception unwinds to whoever catches
// ProgramEnded.
void EndProgram(int status) {
    Machine& pc = Pc();
    if (pc.host) pc.host->Shutdown(pc, status);
    throw ProgramEnded{status};
}

void CloseOnTermination() {
    struct sigaction action {};
    action.sa_handler = AskTermination;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}
