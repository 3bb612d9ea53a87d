#include "platform/audio/late_audio_backend.h"

#include <SDL.h>

LateAudioBackend::LateAudioBackend(Open open, Fallback fallback)
    : open_(std::move(open)), fallback_(std::move(fallback)) {}

LateAudioBackend::~LateAudioBackend() {
  if (thread_.joinable()) thread_.join();
}

void LateAudioBackend::Prepare() {
  if (backend_ || thread_.joinable()) return;
  thread_ = std::thread([this] {
    made_ = open_(error_);
    // SDL keeps state (its error text) for each thread that calls it; for a
    // thread it did not start that is freed only here.
    SDL_TLSCleanup();
    finished_.store(true, std::memory_order_release);
  });
}

AudioBackend* LateAudioBackend::Collect(bool wait) {
  if (backend_) return backend_.get();
  if (!thread_.joinable()) {
    if (!wait) return nullptr;
    Prepare();
  }
  if (!wait && !finished_.load(std::memory_order_acquire)) return nullptr;
  thread_.join();
  backend_ = made_ ? std::move(made_) : fallback_(error_);
  return backend_.get();
}

AudioBackend* LateAudioBackend::opened() { return Collect(false); }

const char* LateAudioBackend::name() const { return backend_ ? backend_->name() : "opening"; }

VoiceId LateAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
  return Collect(true)->Play(clip, volume, loop);
}

// A voice exists only once the device is open (Play waited for it).
void LateAudioBackend::Stop(VoiceId voice) {
  if (backend_) backend_->Stop(voice);
}
void LateAudioBackend::Pause(VoiceId voice) {
  if (backend_) backend_->Pause(voice);
}
void LateAudioBackend::Resume(VoiceId voice) {
  if (backend_) backend_->Resume(voice);
}
void LateAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (backend_) backend_->SetVolume(voice, volume);
}
bool LateAudioBackend::IsPlaying(VoiceId voice) const { return backend_ && backend_->IsPlaying(voice); }
