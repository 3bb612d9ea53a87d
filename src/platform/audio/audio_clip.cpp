/*
 * Hands out one shared AudioClip for each valid name and reads its WAV header only when its length
 * or availability is asked for. The cache holds the clips, the folder override and a generation
 * number. SetFolder raises the number, and a clip that was read for another generation reads its
 * header again at the next query.
 */
#include "platform/audio/audio_clip.h"

#include <memory>
#include <unordered_map>

#include "platform/audio/wav_info.h"
#include "platform/engine/content.h"
#include "platform/engine/log.h"

namespace {
struct ClipCache {
  std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips;
  std::string folder;  // empty: the sound/ folder of the game's content
  int generation = 0;
};
ClipCache& Cache() {
  static ClipCache cache;
  return cache;
}
}  // namespace

bool AudioClip::ValidName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return false;
  size_t start = 0;
  // With <= a trailing slash yields an empty last segment: "sc/" has size 3, the second pass
  // starts at 3, and the name is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string_view segment(name.data() + start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

AudioClip* AudioClip::Find(const std::string& name) {
  if (!ValidName(name)) return nullptr;
  auto& clips = Cache().clips;
  auto it = clips.find(name);
  // The map owns clips through pointers, so addresses handed out earlier stay good when it grows.
  if (it == clips.end()) it = clips.emplace(name, std::make_unique<AudioClip>(name)).first;
  return it->second.get();
}

void AudioClip::SetFolder(std::string folder) {
  Cache().folder = std::move(folder);
  ++Cache().generation;
}

const std::string& AudioClip::folder() { return Cache().folder; }

std::string AudioClip::PathOf(const std::string& name) {
  if (!Cache().folder.empty()) return Cache().folder + "/" + name + ".wav";
  const std::string content = "sound/" + name + ".wav";
  const std::string file = Content::Locate(content);
  return file.empty() ? content : file;
}

bool AudioClip::Check(const std::string& name, std::string& error) {
  if (!ValidName(name)) {
    error = "\"" + name + "\" is not a sound name inside the sound folder";
    return false;
  }
  WavInfo info;
  std::string why;
  if (!ReadWavInfo(PathOf(name), info, why)) {
    error = "sound \"" + name + "\": " + why;
    return false;
  }
  return true;
}

void AudioClip::Load() const {
  if (loadedFor_ == Cache().generation) return;
  // Noted before the read, so a file that fails is not read and logged again at each query, only
  // after SetFolder.
  loadedFor_ = Cache().generation;
  WavInfo info;
  std::string error;
  available_ = ReadWavInfo(path(), info, error);
  length_ = available_ ? info.seconds : 0;
  if (!available_) Log::Warning("Audio: sound \"" + name_ + "\" plays silence: " + error);
}

bool AudioClip::available() const {
  Load();
  return available_;
}

float AudioClip::length() const {
  Load();
  return length_;
}
