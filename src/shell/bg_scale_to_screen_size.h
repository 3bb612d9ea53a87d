#pragma once
// Its background fills the view exactly, stretched if needed.
#include "platform/engine/engine.h"
#include "shell/screen_fit.h"

class BgScaleToScreenSize : public Behaviour {
  VT_COMPONENT(BgScaleToScreenSize, Behaviour)

  void Start() override { Resize(); }
  void Update() override;  // follows a window that changes size
  void Resize();

  static void Reflect(Reflector<BgScaleToScreenSize>& r);

 private:
  ScreenWatch screen_;
};
