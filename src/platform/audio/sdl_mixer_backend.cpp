#include "platform/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/late_library.h"
#include "platform/engine/log.h"

namespace {
// The sound library is loaded when the sound device first opens, not with the
// program: it brings a long chain of decoders that the first frame does not
// need. Only the calls made here are looked up.
constexpr const char* kMixerLibrary = "SDL2_mixer";

struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_ChannelFinished) ChannelFinished = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;

  // Loaded once per process and kept; null with the reason when it cannot be.
  static const MixerLibrary* Get(std::string& error) {
    static std::once_flag once;
    static MixerLibrary library;
    static std::string failure;
    std::call_once(once, [] { failure = library.Load(); });
    if (failure.empty()) return &library;
    error = failure;
    return nullptr;
  }

 private:
  std::string Load() {
    std::string error;
    void* object = LateLibrary::Load(kMixerLibrary, error);
    if (!object) return error;
    LateLibrary::Find(object, kMixerLibrary, "Mix_OpenAudio", OpenAudio, error);
    LateLibrary::Find(object, kMixerLibrary, "Mix_CloseAudio", CloseAudio, error);
    LateLibrary::Find(object, kMixerLibrary, "Mix_AllocateChannels", AllocateChannels, error);
    LateLibrary::Find(object, kMixerLibrary, "Mix_ChannelFinished", ChannelFinished, error);
    LateLibrary::Find(object, kMixerLibrary, "Mix_LoadWAV_RW", LoadWAV_RW, error);
    LateLibrary::Find(object, kMixerLibrary, "Mix_FreeChunk", FreeChunk, error);
    LateLibrary::Find(object, kMixerLibrary, "Mix_PlayChannelTimed", PlayChannelTimed, error);
    LateLibrary::Find(object, kMixerLibrary, "Mix_HaltChannel", HaltChannel, error);
    LateLibrary::Find(object, kMixerLibrary, "Mix_Volume", Volume, error);
    LateLibrary::Find(object, kMixerLibrary, "Mix_Pause", Pause, error);
    LateLibrary::Find(object, kMixerLibrary, "Mix_Resume", Resume, error);
    LateLibrary::Find(object, kMixerLibrary, "Mix_Playing", Playing, error);
    return error;
  }
};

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
    const MixerLibrary* mix = MixerLibrary::Get(error);
    if (!mix) return nullptr;
    auto device = std::shared_ptr<MixerDevice>(new MixerDevice(*mix));
    if (!device->Open(error)) return nullptr;
    shared = device;
    return device;
  }

  explicit MixerDevice(const MixerLibrary& mix) : mix_(mix) {}

  ~MixerDevice() {
    if (!open_) return;
    mix_.ChannelFinished(nullptr);
    mix_.HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) mix_.FreeChunk(chunk);
    mix_.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Mix_Chunk* ChunkFor(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.name()); it != chunks_.end()) return it->second;
    if (failed_.count(clip.name())) return nullptr;
    Mix_Chunk* chunk = mix_.LoadWAV_RW(SDL_RWFromFile(clip.path().c_str(), "rb"), 1);
    if (!chunk) {
      Log::Warning("Audio: cannot load sound \"" + clip.name() + "\" from " + clip.path() + ": " + SDL_GetError());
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
    int channel = mix_.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0 && channels_ < kMaxChannels) {
      // Every channel is busy: one more source is playing than ever before.
      channels_ = std::min(channels_ * 2, kMaxChannels);
      mix_.AllocateChannels(channels_);
      owners_.resize(channels_, 0);
      channel = mix_.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    }
    if (channel < 0 || channel >= kMaxChannels) {
      Log::Warning("Audio: no free channel for \"" + clip.name() + "\": " + SDL_GetError());
      return 0;
    }
    mix_.Volume(channel, MixerVolume(volume));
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
      mix_.HaltChannel(channel);
      owners_[channel] = 0;
    }
    voices_.erase(voice);
    paused_.erase(voice);
  }

  // The pause is also kept here: the mixer stamps a pause with the tick
  // count, which reads 0 (not paused) in the first millisecond of a run.
  void Pause(VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0) {
      mix_.Pause(channel);
      paused_.insert(voice);
    }
  }
  void Resume(VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0) mix_.Resume(channel);
    paused_.erase(voice);
  }
  void SetVolume(VoiceId voice, float volume) {
    if (int channel = ChannelOf(voice); channel >= 0) mix_.Volume(channel, MixerVolume(volume));
  }
  bool IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    if (channel < 0 || paused_.count(voice) || g_channelDone[channel].load()) return false;
    return mix_.Playing(channel) != 0;
  }

 private:
  bool Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("SDL_InitSubSystem(audio): ") + SDL_GetError();
      return false;
    }
    if (mix_.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      error = std::string("Mix_OpenAudio: ") + SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    open_ = true;
    channels_ = mix_.AllocateChannels(kFirstChannels);
    owners_.assign(channels_, 0);
    for (auto& done : g_channelDone) done.store(true);
    mix_.ChannelFinished(&OnChannelFinished);
    return true;
  }

  const MixerLibrary& mix_;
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
