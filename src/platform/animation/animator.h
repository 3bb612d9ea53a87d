#pragma once
// Plays one clip from its start whenever it is switched on (or its object
// shown) and stops when switched off: the game starts an animation by
// enabling its animator. The clip comes from the animator's own clipsJson or,
// without one, from the Animation on the same object.
#include "platform/animation/animation_base.h"

class Animator : public AnimationBase {
  VT_COMPONENT(Animator, AnimationBase)

  Animator() = default;
  Animator(const Animator& other) : AnimationBase(other), clip(other.clip), speed(other.speed) {}

  std::string clip;   // empty: the first clip
  float speed = 1;    // 0 holds the pose; 2 plays twice as fast

  // Plays another clip from its start.
  bool Play(const std::string& clip);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Animator>& r);

 protected:
  float rate() const override { return speed; }

 private:
  AnimationClip borrowed_;  // a copy of the Animation's clip, so it lives as long as this plays
};
