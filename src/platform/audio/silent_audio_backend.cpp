/*
 * Voices here are records on a clock and nothing more. Play files one under a fresh id, and the
 * other calls look that id up and pass over one that is gone. A voice that runs out stays in the
 * map until Stop erases it, so IsPlaying works from the clock, not from presence.
 */
#include "platform/audio/silent_audio_backend.h"

#include "platform/audio/audio_clip.h"

VoiceId SilentAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
  // Ids count up from 1, so 0 can mean that no voice started.
  if (!clip.available()) return 0;
  const VoiceId id = next_++;
  Voice& v = voices_[id];
  v.clock.start = now_();
  v.length = clip.length();
  v.volume = volume;
  v.loop = loop;
  return id;
}

void SilentAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void SilentAudioBackend::Pause(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.clock.Pause(now_());
}

void SilentAudioBackend::Resume(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.clock.Resume(now_());
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  const Voice& v = it->second;
  if (v.clock.paused()) return false;
  return v.loop ? v.length > 0 : v.clock.Elapsed(now_()) < v.length;
}

float SilentAudioBackend::VolumeOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? -1 : it->second.volume;
}
