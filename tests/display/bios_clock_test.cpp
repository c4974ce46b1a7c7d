/*
 * Checks the tick clock, the waits and the speaker against a fake host whose time the tests set.
 * The fixture resets the machine onto that host, then a test picks the moment with host.clock and
 * the pace with host.step. Step 0 serves readings of a fixed moment; waits and tones run with a
 * small step, so that time passes while they last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "display/local_clock.h"
#include "display/machine.h"
#include "display/platform.h"
#include "fake_host.h"

namespace {

constexpr double tenOClock = 1781517600.0;       // 2026-06-15 10:00:00
constexpr double beforeMidnight = 1781567999.9;  // 2026-06-15 23:59:59.9
constexpr double tick = 65536.0 / 1193180.0;

class BiosClockTest : public ::testing::Test {
protected:
    void SetUp() override { ResetMachine(&host, "/tmp"); }
    FakeHost host;
};

TEST_F(BiosClockTest, TimeOfDayCountsWholeTicksSinceMidnight) {
    struct Case {
        double now;
        double expected;
    };
    // 10:00:00 is 655433.35 ticks into the day, so 0.03 s more (0.55 tick) stays in tick 655433
    // and 0.06 s more (1.09 ticks) reaches 655434.
    const Case cases[] = {
        {tenOClock, std::floor(36000 / tick) * tick},
        {tenOClock + 0.03, std::floor(36000.03 / tick) * tick},
        {tenOClock + 0.06, std::floor(36000.06 / tick) * tick},  // one tick later
        {beforeMidnight + 0.1, 0},                               // midnight starts again at 0
        {beforeMidnight, std::floor(86399.9 / tick) * tick},
    };
    for (const Case& at : cases) {
        host.clock = at.now;
        host.step = 0;
        // A float near 86400 moves in steps of 1/128 s, so rounding alone can shift the result by
        // 0.0039 s.
        EXPECT_NEAR(TimeOfDay(), at.expected, 0.004) << std::fixed << at.now;
    }
    host.clock = tenOClock;
    float first = TimeOfDay();
    host.clock = tenOClock + 0.01;
    EXPECT_EQ(TimeOfDay(), first);  // within a tick nothing moves
}

// A run started from the real clock starts at its tick's start, so that
// ticks turn at the same moments of the run whenever it is started.
TEST_F(BiosClockTest, ARunStartedAnywhereInATickSeesItsTicksTurnAlike) {
    host.step = 0;
    // The last start lies in tick 1573037 and the day ends at about 1573040.04, so its next tick
    // still counts up instead of restarting at 0.
    for (double now : {tenOClock, tenOClock + 0.0001, tenOClock + 0.03, tenOClock + 0.0549,
                       tenOClock + 7.77, beforeMidnight - 0.03}) {
        double start = StartOfBiosTick(now);
        host.clock = now;
        float tickOfNow = TimeOfDay();
        host.clock = start;
        EXPECT_EQ(TimeOfDay(), tickOfNow) << std::fixed << now;
        host.clock = start + 0.998 * tick;
        EXPECT_EQ(TimeOfDay(), tickOfNow) << std::fixed << now;
        host.clock = start + tick;
        EXPECT_GT(TimeOfDay(), tickOfNow) << std::fixed << now;
    }
}

TEST_F(BiosClockTest, SpansAcrossMidnightAreTakenAcrossIt) {
    host.clock = beforeMidnight;
    host.step = 0;
    float start = TimeOfDay();
    host.clock = beforeMidnight + 0.4;
    // Plain subtraction would give about -86399.6 here. The tolerance is just over one tick (0.055
    // s), as both readings are cut to whole ticks.
    EXPECT_NEAR(SecondsSince(start), 0.4, 0.06);

    host.clock = beforeMidnight;
    host.step = 0.001;
    WaitSeconds(0.5);
    EXPECT_NEAR(host.clock, beforeMidnight + 0.5, 0.06);
}

TEST_F(BiosClockTest, WaitSecondsWaitsAtLeastTheTimeAsked) {
    host.step = 0.0005;
    for (float seconds : {0.12f, 1.0f, 0.0f, -1.0f}) {
        double start = host.clock;
        WaitSeconds(seconds);
        EXPECT_GE(host.clock - start, seconds - tick) << seconds;
        // For 0 and -1 the wait may still take up to two ticks, about 0.11 s.
        EXPECT_LT(host.clock - start, std::max(seconds, 0.0f) + 2 * tick) << seconds;
    }
}

TEST_F(BiosClockTest, DateAndTimeTexts) {
    host.clock = beforeMidnight;
    host.step = 0;
    EXPECT_EQ(DosDateText(), "06-15-2026");
    EXPECT_EQ(DosTimeText(), "23:59:59");
    // The 0.1 s reaches midnight of 16 June; 200 days later is 2 January, which also tests the
    // year change and the leading zeros.
    host.clock = beforeMidnight + 0.1 + 3600 * 24 * 200 + 7 * 3600 + 5 * 60 + 9;
    EXPECT_EQ(DosDateText(), "01-02-2027");
    EXPECT_EQ(DosTimeText(), "07:05:09");
}

TEST_F(BiosClockTest, SpeakerToneSoundsForItsTicksThenStops) {
    host.step = 0.001;
    double start = host.clock;
    SpeakerTone(880, 9.1f);  // half a second
    EXPECT_EQ(host.tones, (std::vector<int>{880, 0}));
    EXPECT_NEAR(host.clock - start, 0.5, 0.06);
    EXPECT_EQ(Pc().toneHertz, 0);
}

// An idle host may sleep until the finest time the program has read turns.
TEST_F(BiosClockTest, TimeReadMarksItsGrainAndTheNextTurn) {
    host.step = 0;
    host.clock = tenOClock + 0.25;
    EXPECT_EQ(Pc().timeRead, TimeGrain::none);
    DosDateText();
    EXPECT_EQ(Pc().timeRead, TimeGrain::day);
    DosTimeText();
    EXPECT_EQ(Pc().timeRead, TimeGrain::second);
    TimeOfDay();
    EXPECT_EQ(Pc().timeRead, TimeGrain::tick);
    DosTimeText();  // a coarser read keeps the finer grain
    EXPECT_EQ(Pc().timeRead, TimeGrain::tick);

    double sinceMidnight = 36000.25;
    // 36000.25 s is 655437.90 ticks, so the next turn is about 0.005 s away.
    EXPECT_NEAR(SecondsToNextTurn(TimeGrain::tick, tenOClock + 0.25),
                (std::floor(sinceMidnight / tick) + 1) * tick - sinceMidnight, 1e-6);
    EXPECT_NEAR(SecondsToNextTurn(TimeGrain::second, tenOClock + 0.25), 0.75, 1e-6);
    EXPECT_NEAR(SecondsToNextTurn(TimeGrain::day, beforeMidnight), 0.1, 1e-4);
    EXPECT_EQ(SecondsToNextTurn(TimeGrain::none, tenOClock), -1);
}

// The siren's tones last f / 4000 ticks each, far less than one tick: they
// are timed with the host's clock, not the tick count.
TEST_F(BiosClockTest, SirenTonesLastTheirFractionOfATick) {
    host.step = 0.0001;
    for (int hertz : {200, 201, 333, 549, 550}) {
        double start = host.clock;
        SpeakerTone(hertz, hertz / 4000.0f);
        // 200 Hz lasts 0.05 tick, about 2.7 ms, and 550 Hz about 7.6 ms; the tolerance is three
        // clock steps.
        double expected = hertz / 4000.0 / 18.2;
        EXPECT_NEAR(host.clock - start, expected, 0.0003) << hertz << " Hz";
    }
    // Five tones, each recorded as its frequency and then 0.
    EXPECT_EQ(host.tones.size(), 10u);
}

}  // namespace
