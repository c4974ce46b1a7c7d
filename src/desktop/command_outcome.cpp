#include "desktop/command_outcome.h"

#include <cmath>

namespace {

// Tenths of a second with a decimal comma, as French writes them.
std::string SecondsText(double seconds) {
    if (!(seconds >= 0)) seconds = 0;  // a clock that ran backwards, or NaN
    long long tenths = std::llround(seconds * 10);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

}  // namespace

std::string OutcomeText(const CommandOutcome& outcome) {
    switch (outcome.end) {
        case CommandOutcome::End::exited:
            if (outcome.code == 0) {
                return "Termin\x82 normalement en " + SecondsText(outcome.seconds) + " s";
            }
            return "Termin\x82 avec le code " + std::to_string(outcome.code);
        case CommandOutcome::End::signalled:
            return "Interrompu par le signal " + std::to_string(outcome.code);
        case CommandOutcome::End::notStarted:
            break;
    }
    return "";
}
