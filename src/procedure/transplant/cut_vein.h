#pragma once
// A vessel around the diseased heart, cut with one tap: its clamp shows and
// its hint (the second child of its parent) goes. It reports to the vessels'
// PieceCount, whose end the scene binds; the cut that completes it also stops
// the beat of the heart the vessels feed, when the scene names one.
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"

class PieceCount;

class CutVein : public Behaviour {
  VT_COMPONENT(CutVein, Behaviour)

  PieceCount* counter = nullptr;  // the vessels of this heart
  Animator* heartAnim = nullptr;  // the diseased heart's beat

  void OnMouseDown() override;

  static void Reflect(Reflector<CutVein>& r);

 private:
  bool cut_ = false;
};
