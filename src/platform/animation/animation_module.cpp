/*
 * Keeps the list of switched-on animations and ticks each in the tween phase, in the order they
 * were added.
 */
#include "platform/animation/animation_module.h"

#include <algorithm>

#include "platform/animation/animation_base.h"

void AnimationModule::Add(AnimationBase* animation) {
  if (std::find(animations_.begin(), animations_.end(), animation) == animations_.end()) animations_.push_back(animation);
}

// Leaves a null instead of erasing, because a Tick may call this while OnPhase is walking the
// list.
void AnimationModule::Remove(AnimationBase* animation) {
  for (AnimationBase*& a : animations_)
    if (a == animation) {
      a = nullptr;
      holes_ = true;
    }
}

void AnimationModule::OnComponentDestroyed(Component* component) {
  if (auto* a = GameObject::As<AnimationBase>(component)) Remove(a);
}

void AnimationModule::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  // Events may switch animations on (they wait for the next frame) or off.
  const size_t count = animations_.size();
  // Walks by index, since an animation added during a Tick can make the vector move its storage.
  for (size_t i = 0; i < count; ++i)
    if (AnimationBase* a = animations_[i]) a->Tick();
  if (holes_) {
    // Closing the gaps after the walk keeps the remaining order.
    std::erase(animations_, nullptr);
    holes_ = false;
  }
}
