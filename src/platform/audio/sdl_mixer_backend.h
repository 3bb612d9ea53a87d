#pragma once
// Sounds through the sound device with SDL2_mixer: one decoded chunk per clip,
// kept for the run, and one mixer channel per playing voice. The device is
// opened once per process and shared by every world.
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

class MixerDevice;

class SdlMixerBackend : public AudioBackend {
 public:
  // Opens (or joins) the sound device; null with the reason when it cannot.
  static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
  ~SdlMixerBackend() override;

  const char* name() const override { return "sdl-mixer"; }
  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;

 private:
  explicit SdlMixerBackend(std::shared_ptr<MixerDevice> device) : device_(std::move(device)) {}
  std::shared_ptr<MixerDevice> device_;
};
