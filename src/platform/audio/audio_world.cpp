/*
 * Keeps at most one voice for each source, keyed by the source's address, and drives the backend
 * with it. Play creates the entry, Pause and UnPause move its clock along with the backend, and
 * Stop, the frame end or the source's destruction removes it. Whether a sound is over is the
 * backend's word; the clock here only gives the position.
 */
#include "platform/audio/audio_world.h"

#include <algorithm>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/late_audio_backend.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace {
// Mute wins over volume; a volume of 1.5 is heard as 1.
float Loudness(const AudioSource& s) { return s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f); }
}  // namespace

AudioWorld::AudioWorld(World& world) : world_(world), backend_(MakeLateBackend(world)) {}

// The mixer device is shared and may outlive this backend, so its voices are stopped explicitly.
AudioWorld::~AudioWorld() { StopAll(); }

namespace {
std::unique_ptr<AudioBackend> Silent(World& world) {
  return std::make_unique<SilentAudioBackend>([&world] { return world.clock().realtime(); });
}

std::unique_ptr<AudioBackend> SilentAfterFailure(World& world, const std::string& error) {
  // One flag for the whole process, so further worlds do not repeat the warning.
  static bool logged = false;
  if (!logged) {
    Log::Warning("Audio: cannot open the sound device (" + error + "); the game plays silently");
    logged = true;
  }
  return Silent(world);
}
}  // namespace

std::unique_ptr<AudioBackend> AudioWorld::MakeBackend(World& world) {
  if (Application::isHeadless()) return Silent(world);
  std::string error;
  if (auto device = SdlMixerBackend::Open(error)) return device;
  return SilentAfterFailure(world, error);
}

std::unique_ptr<AudioBackend> AudioWorld::MakeLateBackend(World& world) {
  if (Application::isHeadless()) return Silent(world);
  // The first function runs on the opening thread and touches nothing of the world; the second
  // runs on the caller's.
  return std::make_unique<LateAudioBackend>([](std::string& error) -> std::unique_ptr<AudioBackend> { return SdlMixerBackend::Open(error); },
                                            [&world](const std::string& error) { return SilentAfterFailure(world, error); });
}

void AudioWorld::UseBackend(std::unique_ptr<AudioBackend> backend) {
  // Must come before the swap: voice ids belong to the backend that gave them.
  StopAll();
  backend_ = std::move(backend);
}

void AudioWorld::StopAll() {
  for (auto& [source, voice] : voices_) backend_->Stop(voice.id);
  voices_.clear();
}

void AudioWorld::Play(AudioSource& source) {
  if (!source.clip) return;
  Stop(source);
  const AudioClip& clip = *source.clip;
  GameObject* owner = source.gameObject();
  // Recorded before the backend is asked, so a sound that gets no voice is still logged, with the
  // volume as set rather than as heard.
  AudioLog::Record({clip.name(), owner ? owner->name() : std::string(), Now(), source.volume, source.loop, source.mute});
  const float loudness = Loudness(source);
  const VoiceId id = backend_->Play(clip, loudness, source.loop);
  if (id == 0) return;  // silence: the clip is missing or the device refused it
  Voice& v = voices_[&source];
  v.id = id;
  v.clock.start = Now();
  v.length = clip.length();
  v.loudness = loudness;
  v.loop = source.loop;
}

void AudioWorld::Stop(AudioSource& source) {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  backend_->Stop(it->second.id);
  voices_.erase(it);
}

void AudioWorld::Pause(AudioSource& source) {
  auto it = voices_.find(&source);
  if (it == voices_.end() || it->second.clock.paused()) return;
  backend_->Pause(it->second.id);
  it->second.clock.Pause(Now());
}

void AudioWorld::UnPause(AudioSource& source) {
  auto it = voices_.find(&source);
  if (it == voices_.end() || !it->second.clock.paused()) return;
  backend_->Resume(it->second.id);
  it->second.clock.Resume(Now());
}

bool AudioWorld::IsPlaying(const AudioSource& source) const {
  auto it = voices_.find(&source);
  return it != voices_.end() && backend_->IsPlaying(it->second.id);
}

// Started at 10, paused at 12 and resumed at 15, a voice is 3 seconds in at 16. In a 2 second clip
// that gives 1 when looped and 2 when not, until the frame end drops the finished voice and the
// answer becomes 0.
float AudioWorld::Time(const AudioSource& source) const {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return 0;
  return it->second.clock.Position(Now(), it->second.length, it->second.loop);
}

void AudioWorld::OnPhase(FramePhase phase) {
  if (phase != FramePhase::FrameEnd) return;
  // A paused voice is silent but not over: keep it for UnPause.
  std::vector<const AudioSource*> finished;
  // Finished sources are only collected here, as erasing inside the loop would invalidate its
  // iterator.
  for (auto& [source, voice] : voices_) {
    if (!voice.clock.paused() && !backend_->IsPlaying(voice.id)) {
      finished.push_back(source);
      continue;
    }
    if (const float loudness = Loudness(*source); loudness != voice.loudness) {
      backend_->SetVolume(voice.id, loudness);
      voice.loudness = loudness;
    }
  }
  for (const AudioSource* source : finished) {
    // Needed even for a voice that has ended: the mixer device drops its entry for a voice only in
    // Stop.
    backend_->Stop(voices_[source].id);
    voices_.erase(source);
  }
}

// The map holds bare pointers that OnPhase reads through, so an entry must not outlast its source.
void AudioWorld::OnComponentDestroyed(Component* component) {
  auto* source = GameObject::As<AudioSource>(component);
  auto it = source ? voices_.find(source) : voices_.end();
  if (it == voices_.end()) return;
  backend_->Stop(it->second.id);
  voices_.erase(it);
}
