/*
 * Gives the services their time in UTC seconds and turns such a time into a local date. A clock
 * installed with Set answers first; otherwise the wall clock is read once per world and time then
 * advances with that world's real-time clock.
 */
#include "services/services_clock.h"

#include <chrono>
#include <ctime>

#include "platform/engine/world.h"

namespace {
// A function-local static, so it is constructed on first use whatever the initialisation order of
// other files.
std::function<double()>& Override() {
  static std::function<double()> clock;
  return clock;
}

double SystemSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

struct Anchor {
  const World* world = nullptr;
  double wallAtZero = 0;  // wall clock when the world's real time was 0
};
}  // namespace

namespace ServicesClock {
double UtcNow() {
  if (Override()) return Override()();
  static Anchor anchor;
  const World* world = World::CurrentOrNull();
  if (!world) return SystemSeconds();
  const double real = const_cast<World*>(world)->clock().realtime();
  // With the wall clock at 1000 and real time at 5, the anchor is 995; at real time 8 the result
  // is 1003, even if the device clock was changed meanwhile.
  if (anchor.world != world) anchor = {world, SystemSeconds() - real};
  return anchor.wallAtZero + real;
}

std::string LocalDate(double utcSeconds) {
  const std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

void Set(std::function<double()> clock) { Override() = std::move(clock); }
}  // namespace ServicesClock
