/*
 * Checks how PacePresent turns a PacingInput into a choice between presenting and sleeping, and
 * then the two helpers that watch a Machine for changes. The table builds its inputs with Settled
 * or Reacting and alters fields through With, so a case shows just what sets it apart. The later
 * tests compare ShownNow snapshots: ChangeWatch keeps a run of unchanged polls and the time of the
 * oldest unpresented change, and OnlyPointerMoved tells a pointer move from other changes. Times
 * are passed in as plain numbers.
 */
#include "display/present_pacing.h"

#include <gtest/gtest.h>

#include <string>

#include "display/machine.h"
#include "display/shown_state.h"

namespace {

struct PacingCase {
    const char* name;
    PacingInput in;
    // Members that a case leaves out take their defaults, and the test compares them all the same.
    Pacing expected;
};

void PrintTo(const PacingCase& c, std::ostream* out) { *out << c.name; }

class PresentPacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(PresentPacing, PresentsAndSleepsAsTheTimesAllow) {
    const PacingCase& c = GetParam();
    Pacing pacing = PacePresent(c.in);
    EXPECT_EQ(pacing.presentNow, c.expected.presentNow);
    EXPECT_EQ(pacing.sleep, c.expected.sleep);
    EXPECT_EQ(pacing.deafFor, c.expected.deafFor);
    EXPECT_EQ(pacing.endsAtTimeTurn, c.expected.endsAtTimeTurn);
}

// A settled host, quiet for `quiet` ms, reading seconds that turn in
// `untilTurn` ms, at 1000 ms with the last present at 900 ms.
PacingInput Settled(uint64_t quiet, uint64_t untilTurn = PacingInput::noTurn) {
    PacingInput in;
    in.now = 1000;
    // The next refresh is due at 900 + 16 = 916, already past at 1000, so it holds nothing back
    // unless a case moves lastPresentAt closer.
    in.lastPresentAt = 900;
    in.refreshInterval = 16;
    in.changedAt = 1000;
    in.steadyPolls = steadyPollRun;
    in.settled = true;
    in.quietFor = quiet;
    in.untilTimeTurns = untilTurn;
    return in;
}

// Takes the input by value, so the change touches only this copy. The plain function pointer
// accepts only lambdas without captures.
PacingInput With(PacingInput in, void (*change)(PacingInput&)) {
    change(in);
    return in;
}

// A program still polling busily with a change on screen `steady` polls
// ago, first seen `seenAgo` ms ago, the last present long past.
PacingInput Reacting(int steady, uint64_t seenAgo) {
    PacingInput in = Settled(0);
    in.settled = false;
    in.changePending = true;
    in.lastPresentAt = 900;
    in.steadyPolls = steady;
    // Unsigned arithmetic: seenAgo must not exceed the 1000 in now, or the time wraps to a huge
    // one.
    in.changedAt = in.now - seenAgo;
    return in;
}

// The nearest limit sets the sleep: with 640 ms to the time turn, a blink in 120 ms gives 120, and
// endsAtTimeTurn stays false. Deaf time is what is left of the refresh after the last present: 995
// + 16 - 1000 = 11, while the sleep stays 16 with no change pending. A turn 3 ms away cuts both to
// 3. An unsteady change is still held at 15 ms, but presented once it is 16 ms old, a whole
// refresh.
INSTANTIATE_TEST_SUITE_P(
    Table, PresentPacing,
    ::testing::Values(
        PacingCase{"BusyPollsOnlyLook",
                   With(Settled(0), [](PacingInput& in) { in.settled = false; }),
                   {false, 0}},
        PacingCase{"RecentlyActiveSleepsARefresh", Settled(100), {false, 16}},
        PacingCase{"QuietSleepsUntilTheTimeTurns", Settled(800, 640), {false, 640, 0, true}},
        PacingCase{"QuietWithNoTimeReadSleepsTheLongest", Settled(800), {false, 1000}},
        PacingCase{"BlinkCutsTheSleep",
                   With(Settled(800, 640), [](PacingInput& in) { in.untilBlink = 120; }),
                   {false, 120}},
        PacingCase{"ChangeWithinTheRefreshWaitsForIt",
                   With(Settled(800),
                        [](PacingInput& in) {
                            in.changePending = true;
                            // The refresh is due at 990 + 16 = 1006, so the pending change waits 6
                            // ms, all of it deaf.
                            in.lastPresentAt = 990;
                        }),
                   {false, 6, 6}},
        PacingCase{"InputWithinARefreshOfAPresentWaitsForTheRefresh",
                   With(Settled(100), [](PacingInput& in) { in.lastPresentAt = 995; }),
                   {false, 16, 11}},
        PacingCase{"TimeTurningWithinTheRefreshEndsTheSleepSooner",
                   With(Settled(100, 3), [](PacingInput& in) { in.lastPresentAt = 995; }),
                   {false, 3, 3, true}},
        PacingCase{"ChangeAfterTheRefreshPresentsAtOnce",
                   With(Settled(800),
                        [](PacingInput& in) {
                            in.changePending = true;
                            in.lastPresentAt = 980;
                        }),
                   {true, 0}},
        PacingCase{"ChangeWhileBusyPresentsOnceARefresh",
                   With(Settled(0),
                        [](PacingInput& in) {
                            in.settled = false;
                            in.changePending = true;
                            // 984 + 16 is exactly 1000: a refresh due at this very millisecond
                            // counts as reached.
                            in.lastPresentAt = 984;
                        }),
                   {true, 0}},
        PacingCase{"ChangeStillBeingDrawnIsHeld", Reacting(0, 2), {false, 0}},
        PacingCase{"ChangeHeldUntilTheScreenIsSteady", Reacting(steadyPollRun - 1, 15), {false, 0}},
        PacingCase{"SteadyChangePresentsAtOnce", Reacting(steadyPollRun, 0), {true, 0}},
        PacingCase{"PointerOnlyChangeNeedsTheShorterRun",
                   With(Reacting(pointerOnlyRun, 0),
                        [](PacingInput& in) { in.steadyRun = pointerOnlyRun; }),
                   {true, 0}},
        PacingCase{"ShorterRunIsNotEnoughForOtherChanges", Reacting(pointerOnlyRun, 2), {false, 0}},
        PacingCase{"ChangeKeptChangingPresentsARefreshAfterItWasSeen", Reacting(0, 16), {true, 0}},
        PacingCase{
            "SteadyChangeStillWaitsForTheRefresh",
            With(Reacting(steadyPollRun, 40), [](PacingInput& in) { in.lastPresentAt = 995; }),
            {false, 0}},
        PacingCase{"UnsteadyChangeOfASettledHostLooksAgain",
                   With(Reacting(1, 2), [](PacingInput& in) { in.settled = true; }),
                   {false, 0}},
        PacingCase{"CommandsTerminalIsNeverHeld",
                   With(Reacting(0, 0), [](PacingInput& in) { in.commandRunning = true; }),
                   {true, 0}},
        PacingCase{"SpeakerSoundingNeverSleeps",
                   With(Settled(800, 640), [](PacingInput& in) { in.speakerSounding = true; }),
                   {false, 0}},
        PacingCase{"CommandRunningNeverSleeps",
                   With(Settled(800, 640), [](PacingInput& in) { in.commandRunning = true; }),
                   {false, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The watch counts the polls that found nothing new and keeps the time of
// the oldest change until it is presented.
TEST(ChangeWatch, CountsSteadyPollsAndKeepsTheOldestChange) {
    Machine pc;
    ChangeWatch watch;
    EXPECT_TRUE(watch.Note(pc, ShownNow(pc, true), false, 10));
    EXPECT_FALSE(watch.Note(pc, ShownNow(pc, true), false, 11));
    EXPECT_FALSE(watch.Note(pc, ShownNow(pc, true), false, 12));
    EXPECT_EQ(watch.SteadyPolls(), 2);
    ++pc.vga.generation;
    EXPECT_TRUE(watch.Note(pc, ShownNow(pc, true), false, 13));
    EXPECT_EQ(watch.SteadyPolls(), 0);
    // Still 10, though the screen changed again at 13: the oldest change not yet presented sets
    // the time.
    EXPECT_EQ(watch.ChangedAt(13), 10u);
    pc.mouse.visibility = 0;
    pc.mouse.x = 5;
    EXPECT_TRUE(watch.Note(pc, ShownNow(pc, true), false, 14));
    EXPECT_TRUE(watch.Note(pc, ShownNow(pc, true), true, 15));  // the host's own news
    watch.Presented();
    // With no change waiting, ChangedAt hands back the time it is given.
    EXPECT_EQ(watch.ChangedAt(16), 16u);
    EXPECT_TRUE(watch.Note(pc, ShownNow(pc, false), false, 17));  // a blink
    EXPECT_EQ(watch.ChangedAt(18), 17u);
}

// Only a change of the pointer's place lets the host end the steady run
// sooner; its shape, its showing or the palette do not.
TEST(OnlyPointerMoved, TellsAMoveFromOtherChanges) {
    Machine pc;
    pc.mouse.visibility = 0;
    ShownState before = ShownNow(pc, true);
    // Equal states count too, so a true result does not prove that the pointer moved.
    EXPECT_TRUE(OnlyPointerMoved(before, before));
    pc.mouse.x = 40;
    pc.mouse.y = 7;
    EXPECT_TRUE(OnlyPointerMoved(before, ShownNow(pc, true)));
    struct Change {
        const char* name;
        void (*apply)(Machine&);
    };
    for (Change change : {Change{"hidden", [](Machine& m) { m.mouse.visibility = -1; }},
                          Change{"palette", [](Machine& m) { m.vga.palette[3][0] ^= 1; }},
                          Change{"mode", [](Machine& m) { m.vga.graphicsMode = true; }}}) {
        // A fresh copy keeps the changes apart. Its pointer has also moved from where `before` has
        // it, so a move together with another change must be refused as well.
        Machine changed = pc;
        change.apply(changed);
        EXPECT_FALSE(OnlyPointerMoved(before, ShownNow(changed, true))) << change.name;
    }
    EXPECT_FALSE(OnlyPointerMoved(before, ShownNow(pc, false))) << "blink";
}

}  // namespace
