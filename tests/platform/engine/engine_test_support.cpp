/*
 * Backs the Probe with its registration, its coroutines and the shared journal that tests search
 * by label or by whole entry.
 */
#include "engine_test_support.h"

#include <algorithm>

namespace engine_test {

VT_REGISTER(Probe)
VT_REGISTER(Echo)

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

std::vector<std::string> JournalOf(const std::string& label) {
  std::vector<std::string> out;
  // The colon belongs to the prefix, so label "p" does not pick up entries of "player".
  for (const std::string& line : Journal())
    if (line.rfind(label + ":", 0) == 0) out.push_back(line.substr(label.size() + 1));
  return out;
}

int Count(const std::string& entry) { return static_cast<int>(std::count(Journal().begin(), Journal().end(), entry)); }

Routine Probe::Wait(float seconds) {
  Note("wait begins");
  co_await WaitForSeconds(seconds);
  Note("waited");
}

Routine Probe::WaitReal(float seconds) {
  co_await WaitForSecondsRealtime(seconds);
  Note("waited real");
}

Routine Probe::Ticker() {
  for (;;) {
    co_await WaitForSeconds(0.1f);
    Note("tick");
  }
}

}  // namespace engine_test
