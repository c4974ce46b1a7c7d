#include "display/present_pacing.h"

#include <algorithm>

Pacing PacePresent(const PacingInput& in) {
    Pacing pacing;
    uint64_t presentDueAt = in.lastPresentAt + in.refreshInterval;
    pacing.presentNow = in.changePending && in.now >= presentDueAt;
    if (!in.settled || in.speakerSounding || in.commandRunning) return pacing;
    uint64_t sleep = in.quietFor >= quietBeforeLongSleep ? longestSleep : in.refreshInterval;
    sleep = std::min({sleep, in.untilTimeTurns, in.untilBlink});
    if (in.changePending && !pacing.presentNow) sleep = std::min(sleep, presentDueAt - in.now);
    if (pacing.presentNow) sleep = 0;  // the present is news: look again first
    pacing.sleep = sleep;
    return pacing;
}
