#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "display/host.h"
#include "display/machine.h"

namespace {

// The BIOS clock counts ticks of the timer chip divided by 65536.
constexpr double ticksPerSecond = 1193180.0 / 65536.0;
constexpr double secondsPerDay = 86400.0;
constexpr double speakerTicksPerSecond = 18.2;

// The host's local time as seconds since 1970; without a host, the real
// local clock.
double LocalNow(TimeGrain grain) {
    PollHost();
    TimeGrain& read = Pc().timeRead;
    if (grain > read) read = grain;
    if (Pc().host) return Pc().host->Now();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<double>(now) + local.tm_gmtoff;
}

// The local date and time, split; the seconds since 1970 are already local,
// so they are decomposed as if they were UTC.
std::tm Decompose(double localSeconds, double& fraction) {
    double whole = std::floor(localSeconds);
    fraction = localSeconds - whole;
    std::time_t seconds = static_cast<std::time_t>(whole);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return parts;
}

// x lies in [whole, whole + 1): the floor of x is whole, without working it
// out again (the clock is read on every turn of every waiting loop).
bool FloorIs(double x, double whole) { return x >= whole && x < whole + 1; }

constexpr double none = std::numeric_limits<double>::quiet_NaN();

}  // namespace

float TimeOfDay() {
    // Local seconds since 1970 have no leap seconds: the time of day is what
    // is left over whole days. The second's place in its day and the tick
    // are kept while they last.
    static double second = none, secondInDay = 0, tick = none;
    static float tickTime = 0;
    double local = LocalNow(TimeGrain::tick);
    if (!FloorIs(local, second)) {
        second = std::floor(local);
        secondInDay = second - std::floor(second / secondsPerDay) * secondsPerDay;
    }
    double ticks = (secondInDay + (local - second)) * ticksPerSecond;
    if (!FloorIs(ticks, tick)) {
        tick = std::floor(ticks);
        tickTime = static_cast<float>(tick / ticksPerSecond);
    }
    return tickTime;
}

float SecondsSince(float start) {
    // TimeOfDay starts again at 0 at midnight, so a span that crosses it
    // comes out negative; adding a day is how every timed loop of the
    // system ends across midnight.
    float elapsed = TimeOfDay() - start;
    if (elapsed < 0) elapsed += static_cast<float>(secondsPerDay);
    return elapsed;
}

void WaitSeconds(float seconds) {
    float start = TimeOfDay();
    while (SecondsSince(start) < seconds) {
    }
}

std::string DosDateText() {
    double fraction = 0;
    std::tm parts = Decompose(LocalNow(TimeGrain::day), fraction);
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", parts.tm_mon + 1, parts.tm_mday,
                  parts.tm_year + 1900);
    return text;
}

const std::string& DosTimeText() {
    // Every waiting loop reads the time through the clock on each turn; the
    // text changes once a second, so it is only worked out again then.
    static double shownSecond = -1;
    static std::string shown;
    double local = LocalNow(TimeGrain::second);
    if (FloorIs(local, shownSecond)) return shown;
    double second = std::floor(local);
    double fraction = 0;
    std::tm parts = Decompose(second, fraction);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", parts.tm_hour, parts.tm_min, parts.tm_sec);
    shownSecond = second;
    shown = text;
    return shown;
}

namespace {

void SetTone(int hertz) {
    Machine& pc = Pc();
    pc.toneHertz = hertz;
    if (pc.host) pc.host->Tone(hertz);
}

// Silences the speaker however the wait ends (a close can unwind through it).
struct ToneGuard {
    ~ToneGuard() { SetTone(0); }
};

}  // namespace

// Timed with the host's own clock: most tones last well under one BIOS tick.
void SpeakerTone(int hertz, float ticks) {
    SetTone(hertz);
    ToneGuard silenceAfterwards;
    double seconds = ticks / speakerTicksPerSecond;
    double start = LocalNow(TimeGrain::none);
    for (double now = start; now - start < seconds && now >= start;)
        now = LocalNow(TimeGrain::none);
}

double SecondsToNextTurn(TimeGrain grain, double localNow) {
    double sinceMidnight = localNow - std::floor(localNow / secondsPerDay) * secondsPerDay;
    switch (grain) {
        case TimeGrain::tick:
            return (std::floor(sinceMidnight * ticksPerSecond) + 1) / ticksPerSecond -
                   sinceMidnight;
        case TimeGrain::second:
            return std::floor(localNow) + 1 - localNow;
        case TimeGrain::day:
            return secondsPerDay - sinceMidnight;
        case TimeGrain::none:
            break;
    }
    return -1;
}
