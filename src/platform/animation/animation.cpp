/*
 * Chooses which clip to play by name and leaves the playing itself to AnimationBase.
 */
#include "platform/animation/animation.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

VT_REGISTER(Animation)

void Animation::Reflect(Reflector<Animation>& r) {
  r.Field("playAutomatically", &Animation::playAutomatically)
      .Field("defaultClip", &Animation::defaultClip)
      .Method("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play))
      .Method("Stop", &Animation::Stop);
}

bool Animation::Play(const std::string& name) {
  // The name given comes first, then defaultClip, then the first clip in the list; with no clips
  // the name stays empty and the call fails.
  const std::string wanted = !name.empty() ? name : !defaultClip.empty() ? defaultClip : clips().empty() ? "" : clips().front().name;
  const AnimationClip* clip = wanted.empty() ? nullptr : FindClip(wanted);
  if (!clip) {
    Log::Error(Describe() + ": Play: no clip \"" + wanted + "\"");
    return false;
  }
  if (playingClip() != clip->name) StartClip(*clip);
  // The clip is started before switching on, so OnEnable finds it playing and does not start the
  // default instead.
  if (!enabled()) SetEnabled(true);
  return true;
}

void Animation::Stop() { StopClip(); }

void Animation::OnEnable() {
  AnimationBase::OnEnable();
  if (playAutomatically && !playing() && !clips().empty()) Play("");
}
