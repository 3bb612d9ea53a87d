/*
 * Records a transform and its ancestors with their versions, and later tells whether that path is
 * still the same.
 */
#include "platform/ui/transform_chain.h"

void TransformChain::Take(const Transform* t) {
  depth_ = 0;
  valid_ = false;
  for (; t; t = t->parent()) {
    if (depth_ == kDepth) return;
    chain_[depth_] = t;
    versions_[depth_++] = t->version();
  }
  valid_ = true;
}

bool TransformChain::Same(const Transform* t) const {
  if (!valid_) return false;
  int i = 0;
  for (; t; t = t->parent(), ++i)
    if (i == depth_ || chain_[i] != t || versions_[i] != t->version()) return false;
  // Fails when the path has become shorter.
  return i == depth_;
}
