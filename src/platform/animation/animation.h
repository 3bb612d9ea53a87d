#pragma once
// Named clips played on demand: Play("ResetBar"), Stop(), IsPlaying("ResetBar").
// One clip plays at a time; playing another stops the first.
#include "platform/animation/animation_base.h"

class Animation : public AnimationBase {
  VT_COMPONENT(Animation, AnimationBase)

  Animation() = default;
  Animation(const Animation& other) = default;

  bool playAutomatically = true;  // play defaultClip whenever switched on with nothing playing
  std::string defaultClip;        // empty: the first clip

  // Plays the clip from its start, unless it is already playing; "" plays
  // the default clip. A switched-off animation is switched back on.
  bool Play(const std::string& clip);
  bool Play() { return Play(""); }
  void Stop();
  bool IsPlaying(const std::string& clip) const { return playingClip() == clip && !clip.empty(); }
  bool isPlaying() const { return playing(); }

  void OnEnable() override;

  static void Reflect(Reflector<Animation>& r);
};
