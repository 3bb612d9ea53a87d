#pragma once
// A vessel around the diseased heart, cut with one tap: its clamp shows and
// its hint goes. When every vessel is cut the next tool is due and the old
// heart stops beating.
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"

class CutVein : public Behaviour {
  VT_COMPONENT(CutVein, Behaviour)

  int totalCollisions = 1;       // the vessels to cut
  Animator* heartAnim = nullptr; // the diseased heart's beat

  void OnMouseDown() override;
  bool cut() const { return cut_; }

  static void Reflect(Reflector<CutVein>& r);

 private:
  bool cut_ = false;
};
