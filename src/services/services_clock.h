#pragma once
// The services' clock: UTC seconds since the Unix epoch. The program sets the
// one clock it shares with the outside services' sandboxes (the wall clock in
// the window, the frames played in a headless run); tests set their own to
// jump hours or days ahead. Unset, it starts at the device's wall clock and
// then moves with the game's real-time clock.
#include <functional>
#include <string>

namespace ServicesClock {
double UtcNow();
// "yyyy-MM-dd" of that moment in the device's local time zone.
std::string LocalDate(double utcSeconds);
// An empty function brings back the default clock.
void Set(std::function<double()> clock);
}  // namespace ServicesClock
