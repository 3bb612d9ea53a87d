#pragma once
// The sounds of a world: which source plays which voice of the backend. At the
// end of each frame it passes volume changes on and lets go of voices that
// have finished; a source that is destroyed stops its sound.
#include <memory>
#include <unordered_map>

#include "platform/audio/audio_backend.h"
#include "platform/audio/playback_clock.h"
#include "platform/engine/world.h"

class AudioSource;

class AudioWorld : public WorldModule {
 public:
  explicit AudioWorld(World& world);
  ~AudioWorld() override;

  // Silent when headless; the sound device otherwise, or silent (logged once)
  // when the device cannot be opened.
  static std::unique_ptr<AudioBackend> MakeBackend(World& world);
  // The same, but the device opens on a thread of its own once Prepare is
  // called or a sound is asked for (what a world starts with).
  static std::unique_ptr<AudioBackend> MakeLateBackend(World& world);
  // Starts opening the sound device ahead of the first sound.
  void Prepare() { backend_->Prepare(); }
  // Replaces the backend; whatever was playing stops.
  void UseBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  void Play(AudioSource& source);
  void Stop(AudioSource& source);
  void Pause(AudioSource& source);
  void UnPause(AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;
  float Time(const AudioSource& source) const;
  size_t voiceCount() const { return voices_.size(); }

  void OnPhase(FramePhase phase) override;
  void OnComponentDestroyed(Component* component) override;

 private:
  struct Voice {
    VoiceId id = 0;
    PlaybackClock clock;
    float length = 0;
    float loudness = 1;  // as last given to the backend
    bool loop = false;
  };
  double Now() const { return world_.clock().realtime(); }
  void StopAll();

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  std::unordered_map<const AudioSource*, Voice> voices_;
};
