#pragma once
// One track of sound on an object: a clip, its volume and looping, played and
// stopped by the game. Sounds run on real time, so they go on while the game
// clock is paused.
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

class AudioSource : public Component {
  VT_COMPONENT(AudioSource, Component)

  AudioClip* clip = nullptr;
  // 0..1 (values outside are held to it); a change is heard within the frame.
  float volume = 1;
  bool mute = false;  // plays on, silently
  bool loop = false;
  // Starts the clip each time the source becomes active and enabled.
  bool playOnAwake = false;

  AudioSource() = default;
  AudioSource(const AudioSource& other);

  // From the start of the clip, also when it is already playing. Does nothing
  // without a clip or while the source is inactive or disabled.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // Seconds into the clip (wrapping when looped); 0 when not started.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<AudioSource>& r);
};
