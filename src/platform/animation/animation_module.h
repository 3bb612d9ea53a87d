#pragma once
// Moves every playing animation on by one frame, after the frame's routines
// and with the tweens, so that what a behaviour set in Update is animated over.
#include <vector>

#include "platform/engine/world.h"

class AnimationBase;

class AnimationModule : public WorldModule {
 public:
  explicit AnimationModule(World&) {}
  void OnPhase(FramePhase phase) override;
  void OnComponentDestroyed(Component* component) override;

  void Add(AnimationBase* animation);
  void Remove(AnimationBase* animation);

 private:
  std::vector<AnimationBase*> animations_;  // in the order they were switched on; null where one left
  bool holes_ = false;
};
