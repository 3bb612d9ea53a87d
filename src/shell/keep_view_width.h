#pragma once
// On the main camera: a screen narrower than the one the level was drawn for
// (4:3, 16:10) would cut the patient off at the sides; the camera then shows
// more height instead, so at least `minViewWidth` world units stay in view.
// Wider screens keep the camera's own size and simply see more at the sides.
#include "platform/engine/engine.h"
#include "shell/screen_fit.h"

class Camera;

class KeepViewWidth : public Behaviour {
  VT_COMPONENT(KeepViewWidth, Behaviour)

  float minViewWidth = 19.2f;  // world units

  void Awake() override;
  void Update() override;  // follows a window that changes size
  void Resize();

  // The orthographic size that keeps `minWidth` in view at `aspect`.
  static float SizeFor(float designedSize, float minWidth, float aspect);

  static void Reflect(Reflector<KeepViewWidth>& r);

 private:
  float designedSize_ = 0;
  ScreenWatch screen_;
};
