#pragma once
// Sounds that make no noise: each voice plays for as long as its clip lasts
// (read from the file's header) on the real clock it is given, so a headless
// run sees the same "is playing" as a player would hear.
#include <functional>
#include <unordered_map>

#include "platform/audio/audio_backend.h"
#include "platform/audio/playback_clock.h"

class SilentAudioBackend : public AudioBackend {
 public:
  // now: real seconds (the world's real clock).
  explicit SilentAudioBackend(std::function<double()> now) : now_(std::move(now)) {}

  const char* name() const override { return "silent"; }
  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;

  size_t voiceCount() const { return voices_.size(); }
  // The voice's volume as last set; -1 for no such voice.
  float VolumeOf(VoiceId voice) const;

 private:
  struct Voice {
    PlaybackClock clock;
    float length = 0;
    float volume = 1;
    bool loop = false;
  };
  std::function<double()> now_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};
