#pragma once
// Where sounds come out: the sound device, or nowhere (headless runs). Each
// playing sound is a voice; a voice that cannot play is 0 and is never playing.
#include <cstdint>

class AudioClip;

using VoiceId = uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Gets ready to play ahead of the first sound (a device may open meanwhile).
  virtual void Prepare() {}
  // Starts the clip from its beginning.
  virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Sounding now: started, not yet over, not stopped and not paused.
  virtual bool IsPlaying(VoiceId voice) const = 0;
};
