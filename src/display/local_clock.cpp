#include "display/local_clock.h"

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
