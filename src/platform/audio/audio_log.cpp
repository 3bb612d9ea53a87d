#include "platform/audio/audio_log.h"

#include <algorithm>
#include <deque>

namespace {
// Enough for any play script; a window left playing for hours stays small.
constexpr size_t kKept = 10000;

std::deque<AudioLogEntry>& Store() {
  static std::deque<AudioLogEntry> entries;
  return entries;
}
}  // namespace

namespace AudioLog {
void Record(AudioLogEntry entry) {
  auto& entries = Store();
  entries.push_back(std::move(entry));
  if (entries.size() > kKept) entries.pop_front();
}

std::vector<AudioLogEntry> Entries() { return {Store().begin(), Store().end()}; }

bool Played(std::string_view clip) { return PlayCount(clip) > 0; }

int PlayCount(std::string_view clip) {
  return static_cast<int>(std::count_if(Store().begin(), Store().end(), [&](const AudioLogEntry& e) { return e.clip == clip; }));
}

void Clear() { Store().clear(); }
}  // namespace AudioLog
