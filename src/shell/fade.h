#pragma once
// The full-screen cover above everything in a scene. It reveals the scene when
// it starts and covers every change of scene and sub-scene. Opacity changes
// run on real time; the waits between them on the game clock.
#include "platform/engine/engine.h"

class Image;

class Fade : public Behaviour {
  VT_COMPONENT(Fade, Behaviour)

  // The most recently enabled fade: every caller uses this one.
  static inline Singleton<Fade, ClaimWhen::Enable> _instance;

  Image* imgOfFade = nullptr;     // its own image, taken when it starts
  bool delayFadeInStart = false;  // reveal the scene 1 s after it starts

  void Start() override;

  // Opaque at once, clear over 2 s, then the image goes off.
  void ScreenLoad();
  // Clear at once, opaque over 1 s; stays on and opaque.
  void FadeIn();
  // Opaque at once, clear over 1 s, then the image goes off.
  void FadeOut();
  // Covers over 0.7 s, holds 0.1 s, clears over 0.7 s: fully covered from
  // 0.7 s to 0.8 s after the call, done at 1.5 s.
  void FadeInFadeOut();

  Routine DisableFadeImage();
  Routine FadeOutE();
  Routine FadeInThenFadeOutAnimE();

  static void Reflect(Reflector<Fade>& r);

 private:
  void TakeImage();
  void SetAlpha(float alpha);
  void AlphaTo(float alpha, float seconds);
  void ShowImage(bool on);
};
