#include "display/present_pacing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PacingCase {
    const char* name;
    PacingInput in;
    Pacing expected;
};

void PrintTo(const PacingCase& c, std::ostream* out) { *out << c.name; }

class PresentPacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(PresentPacing, PresentsAndSleepsAsTheTimesAllow) {
    const PacingCase& c = GetParam();
    Pacing pacing = PacePresent(c.in);
    EXPECT_EQ(pacing.presentNow, c.expected.presentNow);
    EXPECT_EQ(pacing.sleep, c.expected.sleep);
}

// A settled host, quiet for `quiet` ms, reading seconds that turn in
// `untilTurn` ms, at 1000 ms with the last present at 990 ms.
PacingInput Settled(uint64_t quiet, uint64_t untilTurn = PacingInput::noTurn) {
    PacingInput in;
    in.now = 1000;
    in.lastPresentAt = 990;
    in.refreshInterval = 16;
    in.settled = true;
    in.quietFor = quiet;
    in.untilTimeTurns = untilTurn;
    return in;
}

PacingInput With(PacingInput in, void (*change)(PacingInput&)) {
    change(in);
    return in;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PresentPacing,
    ::testing::Values(
        PacingCase{"BusyPollsOnlyLook",
                   With(Settled(0), [](PacingInput& in) { in.settled = false; }),
                   {false, 0}},
        PacingCase{"RecentlyActiveSleepsARefresh", Settled(100), {false, 16}},
        PacingCase{"QuietSleepsUntilTheTimeTurns", Settled(800, 640), {false, 640}},
        PacingCase{"QuietWithNoTimeReadSleepsTheLongest", Settled(800), {false, 1000}},
        PacingCase{"BlinkCutsTheSleep",
                   With(Settled(800, 640), [](PacingInput& in) { in.untilBlink = 120; }),
                   {false, 120}},
        PacingCase{"ChangeWithinTheRefreshWaitsForIt",
                   With(Settled(800), [](PacingInput& in) { in.changePending = true; }),
                   {false, 6}},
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
                            in.lastPresentAt = 984;
                        }),
                   {true, 0}},
        PacingCase{"SpeakerSoundingNeverSleeps",
                   With(Settled(800, 640), [](PacingInput& in) { in.speakerSounding = true; }),
                   {false, 0}},
        PacingCase{"CommandRunningNeverSleeps",
                   With(Settled(800, 640), [](PacingInput& in) { in.commandRunning = true; }),
                   {false, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
