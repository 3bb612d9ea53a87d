/*
 * Finds a clip by name, in its own definitions or in the Animation beside it, and ties its playing
 * to being switched on.
 */
#include "platform/animation/animator.h"

#include "platform/animation/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

VT_REGISTER(Animator)

void Animator::Reflect(Reflector<Animator>& r) {
  r.Field("clip", &Animator::clip)
      .Field("speed", &Animator::speed)
      .Method("Play", &Animator::Play);
}

bool Animator::Play(const std::string& name) {
  const AnimationClip* found = nullptr;
  // With definitions of its own the Animator never looks at the Animation, even when the name is
  // not found.
  if (!clipsJson.empty()) {
    found = name.empty() ? (clips().empty() ? nullptr : &clips().front()) : FindClip(name);
  } else if (auto* animation = gameObject()->GetComponent<Animation>()) {
    const std::string wanted = !name.empty() ? name : animation->defaultClip;
    found = wanted.empty() ? (animation->clips().empty() ? nullptr : &animation->clips().front()) : animation->FindClip(wanted);
    if (found) {
      // Copied because the Animation may parse its clips anew and replace the originals.
      borrowed_ = *found;
      found = &borrowed_;
    }
  }
  if (!found) {
    Log::Error(Describe() + ": no clip \"" + name + "\" to play");
    return false;
  }
  StartClip(*found);
  return true;
}

void Animator::OnEnable() {
  // Registers for ticks first; Play then starts from the beginning.
  AnimationBase::OnEnable();
  Play(clip);
}

void Animator::OnDisable() {
  AnimationBase::OnDisable();
  // Forgets the clip, so nothing is left to resume.
  StopClip();
}
