#pragma once
// Puts a clip's tracks, sampled at one time, onto the animated object and the
// objects below it.
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"

class GameObject;

class ClipSampler {
 public:
  // The clip about to play from the animated object; forgets earlier complaints.
  void Begin(const AnimationClip& clip);
  // owner names the animation in messages; each missing target or
  // component is reported once per play.
  void Apply(const AnimationClip& clip, float time, GameObject& animated, const std::string& owner);

 private:
  bool Put(const AnimationTrack& track, const Value& value, GameObject& target, std::string& problem);
  std::vector<char> reported_;  // per track
};
