#include "display/local_clock.h"

#include <cmath>
#include <ctime>

double RealLocalTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The offset from UTC can only change with the second; working it out
    // on every reading would cost more than the reading.
    static time_t offsetSecond = -1;
    static long offset = 0;
    if (now.tv_sec != offsetSecond) {
        tm local{};
        time_t seconds = now.tv_sec;
        localtime_r(&seconds, &local);
        offset = local.tm_gmtoff;
        offsetSecond = now.tv_sec;
    }
    return double(now.tv_sec) + double(offset) + now.tv_nsec / 1e9;
}

double StartOfBiosTick(double localTime) {
    double midnight = std::floor(localTime / 86400.0) * 86400.0;
    double ticks = std::floor((localTime - midnight) * biosTicksPerSecond);
    // A thousandth of a tick in, so that rounding never puts it at the end
    // of the tick before.
    return midnight + (ticks + 0.001) / biosTicksPerSecond;
}
