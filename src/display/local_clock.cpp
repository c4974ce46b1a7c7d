#include "display/local_clock.h"

#include <ctime>

double RealLocalTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    return double(now.tv_sec) + double(local.tm_gmtoff) + now.tv_nsec / 1e9;
}
