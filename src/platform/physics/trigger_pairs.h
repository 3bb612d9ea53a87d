#pragma once
// Which colliders touch, counted in Box2D contacts (an edge collider has one
// fixture per segment, and a rebuilt fixture ends its contacts and begins new
// ones in the same step), so that a pair enters once and exits once.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/physics/contact_buffer.h"

struct ColliderPair {
  uint32_t a = 0, b = 0;  // a < b
  static ColliderPair Of(uint32_t x, uint32_t y) { return x < y ? ColliderPair{x, y} : ColliderPair{y, x}; }
  bool Has(uint32_t id) const { return a == id || b == id; }
  auto operator<=>(const ColliderPair&) const = default;
};

class TriggerPairs {
 public:
  // Counts a step's events. began: pairs now touching whose enter is still
  // due, in the order they first touched; ended: pairs that stopped touching
  // after their enter was delivered. Both lists are cleared first.
  void Apply(const std::vector<ContactEvent>& events, std::vector<ColliderPair>& began, std::vector<ColliderPair>& ended);

  bool Touching(ColliderPair pair) const { return pairs_.count(pair) != 0; }
  // The pair's enter is being delivered: from now on it owes an exit.
  void Announce(ColliderPair pair);
  // Every touching pair whose enter was delivered, in id order.
  void Announced(std::vector<ColliderPair>& out) const;
  // Drops every pair of this collider; returns those that owe an exit.
  std::vector<ColliderPair> Forget(uint32_t id);
  size_t size() const { return pairs_.size(); }

 private:
  struct State {
    int contacts = 0;
    bool announced = false;
  };
  std::map<ColliderPair, State> pairs_;
  std::vector<ColliderPair> touched_;  // scratch for Apply
};
