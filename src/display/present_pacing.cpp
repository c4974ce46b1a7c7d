#include "display/present_pacing.h"

#include <algorithm>

Pacing PacePresent(const PacingInput& in) {
    Pacing pacing;
    uint64_t presentDueAt = in.lastPresentAt + in.refreshInterval;
    // A running command's terminal draws what it read before it polls.
    bool reacted = in.commandRunning || in.steadyPolls >= in.steadyRun ||
                   in.now >= in.changedAt + in.refreshInterval;
    pacing.presentNow = in.changePending && in.now >= presentDueAt && reacted;
    if (!in.settled || in.speakerSounding || in.commandRunning) return pacing;
    uint64_t sleep = in.quietFor >= quietBeforeLongSleep ? longestSleep : in.refreshInterval;
    sleep = std::min({sleep, in.untilTimeTurns, in.untilBlink});
    if (pacing.presentNow || (in.changePending && !reacted)) {
        // Right after a present, and while the program is still reacting
        // (a few more polls show when it is done), look again first.
        sleep = 0;
    } else if (in.changePending) {
        sleep = std::min(sleep, presentDueAt - in.now);
    }
    pacing.sleep = sleep;
    if (in.now < presentDueAt) pacing.deafFor = std::min(sleep, presentDueAt - in.now);
    pacing.endsAtTimeTurn = sleep > 0 && sleep == in.untilTimeTurns;
    return pacing;
}
