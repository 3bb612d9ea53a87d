#include "platform/physics/trigger_pairs.h"

#include <algorithm>

void TriggerPairs::Apply(const std::vector<ContactEvent>& events, std::vector<ColliderPair>& began,
                         std::vector<ColliderPair>& ended) {
  began.clear();
  ended.clear();
  touched_.clear();
  for (const ContactEvent& e : events) {
    const ColliderPair pair = ColliderPair::Of(e.a, e.b);
    auto it = pairs_.find(pair);
    if (it == pairs_.end()) {
      if (!e.begin) continue;  // the end of a pair already forgotten
      it = pairs_.emplace(pair, State{}).first;
    }
    if (std::find(touched_.begin(), touched_.end(), pair) == touched_.end()) touched_.push_back(pair);
    it->second.contacts += e.begin ? 1 : -1;
  }
  // Only the net change counts: a contact that ended and began again in one
  // step (a fixture rebuilt while touching) is no change at all.
  for (const ColliderPair& pair : touched_) {
    auto it = pairs_.find(pair);
    if (it->second.contacts <= 0) {
      if (it->second.announced) ended.push_back(pair);
      pairs_.erase(it);
    } else if (!it->second.announced) {
      began.push_back(pair);
    }
  }
}

void TriggerPairs::Announce(ColliderPair pair) {
  auto it = pairs_.find(pair);
  if (it != pairs_.end()) it->second.announced = true;
}

void TriggerPairs::Announced(std::vector<ColliderPair>& out) const {
  out.clear();
  for (const auto& [pair, state] : pairs_)
    if (state.announced) out.push_back(pair);
}

std::vector<ColliderPair> TriggerPairs::Forget(uint32_t id) {
  std::vector<ColliderPair> owed;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.Has(id)) {
      if (it->second.announced) owed.push_back(it->first);
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  return owed;
}
