#pragma once
// On a canvas: the `content` objects (a bar along the top, or a patient on
// its bed; `width` canvas units wide) shrink, each about its own pivot, on
// screens too narrow to hold them beside what is pinned to the left and right
// edges (`sideRoom` canvas units in all), so nothing overlaps or is cut off.
// On wide screens they keep their size.
#include <vector>

#include "platform/engine/engine.h"
#include "shell/screen_fit.h"

class FitBetweenSides : public Behaviour {
  VT_COMPONENT(FitBetweenSides, Behaviour)

  std::vector<GameObject*> content;
  float width = 1240;    // canvas units the content needs at full size
  float sideRoom = 700;  // canvas units kept free at the two sides together

  void Start() override { Resize(); }
  void LateUpdate() override {  // follows a window that changes size
    if (screen_.Changed()) Resize();
  }
  void Resize();

  // The scale that fits `width` into a canvas `canvasWidth` wide.
  static float ScaleFor(float canvasWidth, float width, float sideRoom);

  static void Reflect(Reflector<FitBetweenSides>& r);

 private:
  float applied_ = 1;
  ScreenWatch screen_;
};
