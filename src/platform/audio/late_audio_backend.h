#pragma once
// The sound device, opened on a thread of its own so that the game's first
// frame never waits for the sound library or the device. The opening starts
// when Prepare is called (the game does so once its first frame is shown) or
// at the first sound asked for, which waits for it: no sound is lost or cut,
// it can only start as late as the device.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/audio_backend.h"

class LateAudioBackend : public AudioBackend {
 public:
  // open runs on the opening thread: the device's backend, or null with the
  // reason. fallback runs on the caller's thread when it gave null.
  using Open = std::function<std::unique_ptr<AudioBackend>(std::string& error)>;
  using Fallback = std::function<std::unique_ptr<AudioBackend>(const std::string& error)>;
  LateAudioBackend(Open open, Fallback fallback);
  ~LateAudioBackend() override;  // waits for an opening under way

  void Prepare() override;
  // The backend opened (or the fallback); null while the opening is under way.
  AudioBackend* opened();

  const char* name() const override;
  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;

 private:
  // Takes the opened backend once the thread is done; wait: until it is.
  AudioBackend* Collect(bool wait);

  Open open_;
  Fallback fallback_;
  std::thread thread_;
  std::atomic<bool> finished_{false};
  std::unique_ptr<AudioBackend> made_;  // written by the thread, read after finished_
  std::string error_;
  std::unique_ptr<AudioBackend> backend_;
};
