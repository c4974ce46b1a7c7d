#pragma once

// The real local date and time as seconds since 1970-01-01 00:00 local time
// (the form Host::Now gives), to the microsecond.
double RealLocalTime();

// The BIOS clock counts ticks of the timer chip divided by 65536, from
// midnight.
constexpr double biosTicksPerSecond = 1193180.0 / 65536.0;

// The start of the BIOS tick that `localTime` falls in (a thousandth of a
// tick in). A headless run that
// starts from the real clock starts there, so that its ticks turn after the
// same polls whatever the moment it was started at.
double StartOfBiosTick(double localTime);
