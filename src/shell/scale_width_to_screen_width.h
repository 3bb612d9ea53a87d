#pragma once
// Its sprite spans the view's width, keeping its proportions.
#include "platform/engine/engine.h"
#include "shell/screen_fit.h"

class ScaleWidthToScreenWidth : public Behaviour {
  VT_COMPONENT(ScaleWidthToScreenWidth, Behaviour)

  void OnEnable() override { Resize(); }
  void Start() override { Resize(); }
  void Update() override;  // follows a window that changes size
  void Resize();

  static void Reflect(Reflector<ScaleWidthToScreenWidth>& r);

 private:
  ScreenWatch screen_;
};
