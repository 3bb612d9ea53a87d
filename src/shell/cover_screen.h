#pragma once
// On a full-screen picture of the user interface (a menu's backdrop), or on a
// backdrop sprite in the world (a level's room, covering the camera's view):
// on a screen wider (21:9) or taller than the one it was drawn for it
// stretches just enough along that side to cover it, so no bare edge shows
// beside it; the other side keeps its size, so what stands on the picture
// stays in place.
#include "platform/engine/engine.h"
#include "shell/screen_fit.h"

class CoverScreen : public Behaviour {
  VT_COMPONENT(CoverScreen, Behaviour)

  void Start() override { Resize(); }
  void Update() override;  // follows a window that changes size
  void Resize();

  // The scale at which a `size` picture covers a `canvas` (never below 1).
  static Vec2 ScaleFor(Vec2 size, Vec2 canvas);

  static void Reflect(Reflector<CoverScreen>& r);

 private:
  ScreenWatch screen_;
};
