#pragma once

// The real local date and time as seconds since 1970-01-01 00:00 local time
// (the form Host::Now gives), to the microsecond.
double RealLocalTime();
