#pragma once
// Which transforms lie from one up to its root and how often each had changed
// when it was taken: while the chain is the same (the same transforms, none of
// them changed since) whatever was worked out from their poses and
// rectangles still holds.
#include "platform/engine/transform.h"

class TransformChain {
 public:
  static constexpr int kDepth = 8;

  // Keeps the chain above (and including) t; a chain too deep is not kept.
  void Take(const Transform* t);
  bool Same(const Transform* t) const;
  void Forget() { valid_ = false; }
  bool valid() const { return valid_; }

 private:
  bool valid_ = false;
  int depth_ = 0;
  const Transform* chain_[kDepth];
  unsigned versions_[kDepth];
};
