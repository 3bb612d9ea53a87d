#include "platform/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/log.h"

namespace {
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;

// Set by the mixer's thread when a channel falls silent, read on the main
// thread: a voice is over as soon as its channel says so, without asking the
// mixer again.
std::array<std::atomic<bool>, kMaxChannels> g_channelDone;

void OnChannelFinished(int channel) {
  if (channel >= 0 && channel < kMaxChannels) g_channelDone[channel].store(true);
}

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

class MixerDevice {
 public:
  static std::shared_ptr<MixerDevice> Shared(std::string& error) {
    static std::weak_ptr<MixerDevice> shared;
    if (auto device = shared.lock()) return device;
    auto device = std::shared_ptr<MixerDevice>(new MixerDevice());
    if (!device->Open(error)) return nullptr;
    shared = device;
    return device;
  }

  ~MixerDevice() {
    if (!open_) return;
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Mix_Chunk* ChunkFor(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.name()); it != chunks_.end()) return it->second;
    if (failed_.count(clip.name())) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.path().c_str());
    if (!chunk) {
      Log::Warning("Audio: cannot load sound \"" + clip.name() + "\" from " + clip.path() + ": " + Mix_GetError());
      failed_.insert(clip.name());
      return nullptr;
    }
    chunks_[clip.name()] = chunk;
    return chunk;
  }

  VoiceId Play(const AudioClip& clip, float volume, bool loop) {
    if (!clip.available()) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && channels_ < kMaxChannels) {
      // Every channel is busy: one more source is playing than ever before.
      channels_ = std::min(channels_ * 2, kMaxChannels);
      Mix_AllocateChannels(channels_);
      owners_.resize(channels_, 0);
      channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= kMaxChannels) {
      Log::Warning("Audio: no free channel for \"" + clip.name() + "\": " + Mix_GetError());
      return 0;
    }
    Mix_Volume(channel, MixerVolume(volume));
    // A very short sound may already have finished on the mixer's thread;
    // Mix_Playing settles that in IsPlaying.
    g_channelDone[channel].store(false);
    const VoiceId id = next_++;
    owners_[channel] = id;
    voices_[id] = channel;
    return id;
  }

  // The voice's channel while it still owns it, else -1.
  int ChannelOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return -1;
    return owners_[it->second] == voice ? it->second : -1;
  }

  void Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
      Mix_HaltChannel(channel);
      owners_[channel] = 0;
    }
    voices_.erase(voice);
    paused_.erase(voice);
  }

  // The pause is also kept here: the mixer stamps a pause with the tick
  // count, which reads 0 (not paused) in the first millisecond of a run.
  void Pause(VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0) {
      Mix_Pause(channel);
      paused_.insert(voice);
    }
  }
  void Resume(VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
    paused_.erase(voice);
  }
  void SetVolume(VoiceId voice, float volume) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
  }
  bool IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    if (channel < 0 || paused_.count(voice) || g_channelDone[channel].load()) return false;
    return Mix_Playing(channel) != 0;
  }

 private:
  bool Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("SDL_InitSubSystem(audio): ") + SDL_GetError();
      return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      error = std::string("Mix_OpenAudio: ") + Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    open_ = true;
    channels_ = Mix_AllocateChannels(kFirstChannels);
    owners_.assign(channels_, 0);
    for (auto& done : g_channelDone) done.store(true);
    Mix_ChannelFinished(&OnChannelFinished);
    return true;
  }

  bool open_ = false;
  int channels_ = 0;
  std::vector<VoiceId> owners_;                  // by channel; 0 when free
  std::unordered_map<VoiceId, int> voices_;      // voice -> its channel
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_set<std::string> failed_;
  std::unordered_set<VoiceId> paused_;
  VoiceId next_ = 1;
};

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
  auto device = MixerDevice::Shared(error);
  if (!device) return nullptr;
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::move(device)));
}

SdlMixerBackend::~SdlMixerBackend() = default;

VoiceId SdlMixerBackend::Play(const AudioClip& clip, float volume, bool loop) { return device_->Play(clip, volume, loop); }
void SdlMixerBackend::Stop(VoiceId voice) { device_->Stop(voice); }
void SdlMixerBackend::Pause(VoiceId voice) { device_->Pause(voice); }
void SdlMixerBackend::Resume(VoiceId voice) { device_->Resume(voice); }
void SdlMixerBackend::SetVolume(VoiceId voice, float volume) { device_->SetVolume(voice, volume); }
bool SdlMixerBackend::IsPlaying(VoiceId voice) const { return device_->IsPlaying(voice); }
