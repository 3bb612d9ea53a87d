/*
 * Passes the requests of one source on to its world's AudioWorld, which holds the voice and its
 * clock; the source itself keeps only settings. Enabling can start the clip and disabling stops
 * it, both through the same public calls the game uses.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_world.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

VT_REGISTER(AudioSource)

void AudioSource::Reflect(Reflector<AudioSource>& r) {
  r.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

// Fields are copied by hand, so a new one must be added here or the copy gets its default. The
// copy starts without a voice, since AudioWorld finds voices by source address.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), mute(other.mute), loop(other.loop),
      playOnAwake(other.playOnAwake) {}

namespace {
AudioWorld* ModuleOf(const AudioSource& s) {
  GameObject* o = s.gameObject();
  return o ? &o->world().Module<AudioWorld>() : nullptr;
}
// Can be null, unlike the module Play uses; callers then act as if nothing is playing.
AudioWorld* ExistingModuleOf(const AudioSource& s) {
  GameObject* o = s.gameObject();
  return o ? o->world().FindModule<AudioWorld>() : nullptr;
}
}  // namespace

void AudioSource::Play() {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Log::Debug("AudioSource: \"" + name() + "\" is inactive or disabled and cannot play \"" + clip->name() + "\"");
    return;
  }
  if (AudioWorld* audio = ModuleOf(*this)) audio->Play(*this);
}

void AudioSource::Stop() {
  if (AudioWorld* audio = ExistingModuleOf(*this)) audio->Stop(*this);
}

void AudioSource::Pause() {
  if (AudioWorld* audio = ExistingModuleOf(*this)) audio->Pause(*this);
}

void AudioSource::UnPause() {
  if (AudioWorld* audio = ExistingModuleOf(*this)) audio->UnPause(*this);
}

bool AudioSource::isPlaying() const {
  const AudioWorld* audio = ExistingModuleOf(*this);
  return audio && audio->IsPlaying(*this);
}

float AudioSource::time() const {
  const AudioWorld* audio = ExistingModuleOf(*this);
  return audio ? audio->Time(*this) : 0;
}

void AudioSource::OnEnable() {
  // Play checks isActiveAndEnabled itself, so that must already hold when OnEnable runs, or the
  // sound is dropped.
  if (playOnAwake && clip) Play();
}

// A disabled or deactivated source falls silent, as a phone's would.
void AudioSource::OnDisable() { Stop(); }
