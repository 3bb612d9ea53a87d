#pragma once
// The services' clock: UTC seconds since the Unix epoch. It starts at the
// device's wall clock and then moves with the game's real-time clock, so a
// headless run (1/60 s a frame) sees ad intervals and expiries pass exactly as
// it plays them. Tests replace it to jump hours or days ahead.
#include <functional>
#include <string>

namespace ServicesClock {
double UtcNow();
// "yyyy-MM-dd" of that moment in the device's local time zone.
std::string LocalDate(double utcSeconds);
// An empty function brings back the default clock.
void Set(std::function<double()> clock);
}  // namespace ServicesClock
