#pragma once

// When the window host presents and how long it sleeps, decided from the
// times and what has changed alone, free of side effects. Times in ms.

#include <cstdint>

// Polls in a row that found nothing new: the program has done reacting, and
// the host may sleep. When all that moved is the pointer, over a screen
// as last presented, the program's only reaction would be drawn at its
// next look at the mouse: a shorter run shows it has none.
constexpr int steadyPollRun = 50;
constexpr int pointerOnlyRun = 6;

struct PacingInput {
    uint64_t now = 0;
    uint64_t lastPresentAt = 0;
    uint64_t refreshInterval = 16;
    bool changePending = false;  // the window may not show what the screen holds
    // When the oldest change the window does not show yet was seen, and how
    // many polls since the last change found the screen as it was.
    uint64_t changedAt = 0;
    int steadyPolls = 0;
    int steadyRun = steadyPollRun;  // the steady polls that show the program has done reacting
    bool settled = false;           // a run of polls has found nothing new
    uint64_t quietFor = 0;          // since the last poll that brought input
    // Until the next turn of the time the program reads, and until the next
    // blink phase; noTurn when there is none.
    uint64_t untilTimeTurns = noTurn;
    uint64_t untilBlink = noTurn;
    bool speakerSounding = false;
    bool commandRunning = false;  // the command's own loop does the waiting

    static constexpr uint64_t noTurn = UINT64_MAX;
};

struct Pacing {
    bool presentNow = false;
    uint64_t sleep = 0;  // the longest wait for events; 0 only looks
    // The first part of the sleep, in which input waits: nothing it brings
    // could be shown before the next refresh.
    uint64_t deafFor = 0;
    bool endsAtTimeTurn = false;  // the sleep lasts until the time the program reads turns
};

// Present at most once a refresh, and a change only once the program has
// finished reacting (the screen steady for a few polls) or a refresh after
// it was seen, whichever comes first: a frame the program replaces at once
// is never sent, and one it keeps showing still is. Sleep only once polls
// have settled, and never while the speaker sounds (tones are shorter than
// any sleep) or a command runs; for a refresh at most until input has been
// quiet a while, then until the next thing that can change the screen:
// the time the program reads turning, a blink, a pending present. Within a
// refresh of a present input does not end the sleep before the refresh.
Pacing PacePresent(const PacingInput& in);

constexpr uint64_t quietBeforeLongSleep = 500;
constexpr uint64_t longestSleep = 1000;
