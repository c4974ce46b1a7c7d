#include "widgets/clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "core/shared_state.h"
#include "display/platform.h"
#include "support/scripted_host.h"
#include "support/test_support.h"
#include "tiny_fonts.h"
#include "widgets/dialog_window.h"

namespace {

// Local seconds since 1970 for a date and time, as the host counts them.
double At(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    return static_cast<double>(timegm(&parts));
}

TEST(DateTextTest, NamesTheDayAndMonthInFrench) {
    const struct {
        int year, month, day;
        const char* text;
    } cases[] = {
        {2000, 2, 29, "Mardi 29 Fevrier 2000"},     {2000, 3, 1, "Mercredi 1er Mars 2000"},
        {2000, 1, 1, "Samedi 1er Janvier 2000"},    {2000, 1, 2, "Dimanche 2 Janvier 2000"},
        {2000, 1, 5, "Mercredi 5 Janvier 2000"},    {1999, 9, 15, "Mercredi 15 Septembre 1999"},
        {1999, 10, 1, "Vendredi 1er Octobre 1999"}, {2026, 6, 15, "Lundi 15 Juin 2026"},
        {2024, 12, 31, "Mardi 31 Decembre 2024"},   {2100, 3, 1, "Lundi 1er Mars 2100"},
        {2023, 8, 10, "Jeudi 10 Aout 2023"},
    };
    for (const auto& c : cases) {
        ScriptedHost host(At(c.year, c.month, c.day));
        StartOnHost(host);
        EXPECT_EQ(DateText(), c.text);
    }
}

class ClockTest : public ::testing::Test {
protected:
    void Start(double time) {
        host = std::make_unique<ScriptedHost>(time);
        std::string drive = MakeScratchDir("drive");
        StartOnHost(*host, drive);
        LoadTinyFonts(drive);
        FillBox(0, 0, screenWidth - 1, screenHeight - 1, 5);
    }
    // Calls RefreshClock the way a waiting loop does, for `seconds` of the virtual clock.
    void RunLoopFor(double seconds) {
        double end = host->now() + seconds;
        while (host->now() < end) RefreshClock();
    }
    // Dots of the caption colour in the clock box: one a character with the tiny font.
    static int ClockDots() {
        int dots = 0;
        for (int y = 459; y <= 475; ++y) {
            for (int x = 590; x <= 636; ++x) dots += GetPixel(x, y) == 4;
        }
        return dots;
    }
    std::unique_ptr<ScriptedHost> host;
};

TEST_F(ClockTest, DrawsOnlyWhenTheMinuteMovesOn) {
    Start(At(2026, 6, 15, 10, 0, 58));
    state.lastClock = "10:00";
    RunLoopFor(1.0);
    EXPECT_EQ(ClockDots(), 0);
    RunLoopFor(1.5);
    EXPECT_EQ(state.lastClock, "10:01");
    EXPECT_EQ(ClockDots(), 5);
    EXPECT_EQ(GetPixel(599, 462), 4);  // centred: origin (nearest(597.5), 461)
}

TEST_F(ClockTest, DrawsAtOnceWhenNothingWasShown) {
    Start(At(2026, 6, 15, 9, 41, 0));
    RefreshClock();
    EXPECT_EQ(state.lastClock, "09:41");
    EXPECT_EQ(ClockDots(), 5);
}

TEST_F(ClockTest, NotRedrawnWhileADialogReachesIntoItsCorner) {
    const struct {
        int right, bottom;
        bool drawn;
    } cases[] = {{585, 457, false}, {640, 479, false}, {584, 457, true}, {585, 456, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.right << "," << c.bottom);
        Start(At(2026, 6, 15, 10, 5, 0));
        state.dialogPlaces[2] = {true, 300, c.bottom, c.right - 300, 100};
        RefreshClock();
        EXPECT_EQ(state.lastClock == "10:05", c.drawn);
        EXPECT_EQ(ClockDots() == 5, c.drawn);
    }
}

// What holds the clock back is an open level in its corner: not the window
// last opened (a message box centred over a parked dialog), nor one closed.
TEST_F(ClockTest, HeldBackExactlyWhileAnOpenLevelCoversItsCorner) {
    struct Case {
        const char* what;
        bool parkedOpen;   // a level-2 dialog in the corner
        bool messageOpen;  // a centred level-1 box over it
        bool drawn;
    };
    for (const Case& c : {Case{"parked dialog", true, false, false},
                          Case{"message box over the parked dialog", true, true, false},
                          Case{"parked dialog closed", false, false, true},
                          Case{"centred box alone", false, true, true}}) {
        SCOPED_TRACE(c.what);
        Start(At(2026, 6, 15, 10, 5, 0));
        state.screenDrawn = 0;
        DialogWindow(500, 475, 120, 60, "Coin", 1, 0, 2);
        if (!c.parkedOpen) CloseDialog(2);
        if (c.messageOpen) DialogWindow(-1, -1, 200, 80, "Boite", 4, 0, 1);
        RefreshClock();
        EXPECT_EQ(state.lastClock == "10:05", c.drawn);
    }
}

TEST_F(ClockTest, NeverRunsBackButTurnsOverAtMidnight) {
    Start(At(2026, 6, 15, 10, 4, 0));
    state.lastClock = "10:05";  // a later minute already shown
    RefreshClock();
    EXPECT_EQ(state.lastClock, "10:05");
    EXPECT_EQ(ClockDots(), 0);

    Start(At(2026, 6, 15, 23, 59, 59));
    state.lastClock = "23:59";
    RunLoopFor(1.5);
    EXPECT_EQ(state.lastClock, "00:00");
    EXPECT_EQ(ClockDots(), 5);
}

}  // namespace
