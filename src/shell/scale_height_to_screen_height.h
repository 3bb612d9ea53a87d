#pragma once
// Its sprite spans the view's height, keeping its proportions.
#include "platform/engine/engine.h"
#include "shell/screen_fit.h"

class ScaleHeightToScreenHeight : public Behaviour {
  VT_COMPONENT(ScaleHeightToScreenHeight, Behaviour)

  void Start() override { Resize(); }
  void Update() override;  // follows a window that changes size
  void Resize();

  static void Reflect(Reflector<ScaleHeightToScreenHeight>& r);

 private:
  ScreenWatch screen_;
};
