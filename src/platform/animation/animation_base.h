#pragma once
// What an Animation and an Animator share: clips read from the scene, one
// clip playing at a time on the game clock (or on real time), its tracks put
// on the objects each frame and its events called on the animated object.
#include <set>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/clip_playhead.h"
#include "platform/animation/clip_sampler.h"
#include "platform/engine/component.h"

class AnimationBase : public Component {
  VT_COMPONENT(AnimationBase, Component)

  std::string clipsJson;        // the clip definitions (see animation_clip.h)
  bool ignoreTimeScale = false; // runs on while the game clock is stopped (pause dialogs)

  const std::vector<AnimationClip>& clips();
  const AnimationClip* FindClip(const std::string& name);
  // A clip is playing (it may wait for its object to become active).
  bool playing() const { return current_ != nullptr; }
  const std::string& playingClip() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // One frame: called by the animation module.
  void Tick();

  static void Reflect(Reflector<AnimationBase>& r);

 protected:
  AnimationBase() = default;
  AnimationBase(const AnimationBase& other);

  // How many clip seconds pass in one second of the clock.
  virtual float rate() const { return 1; }
  // Plays the clip from its start; it must outlive its playing.
  void StartClip(const AnimationClip& clip);
  void StopClip();
  // "Animation on \"Canvas/Bar\"", for messages.
  std::string Describe() const;

 private:
  void Fire(const AnimationClip& clip, const AnimationEvent& event);

  std::vector<AnimationClip> clips_;
  std::string parsedText_;
  bool parsed_ = false;
  const AnimationClip* current_ = nullptr;
  ClipPlayhead head_;
  ClipSampler sampler_;
  unsigned generation_ = 0;  // bumped by every start and stop
  bool ticking_ = false;     // registered with the module
  std::set<const AnimationEvent*> unheard_;  // events already reported as having no receiver
};
