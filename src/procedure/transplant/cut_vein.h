#pragma once
// A vessel around the diseased heart, cut with one tap: its clamp shows and
// its hint (the second child of its parent) goes. It reports to the vessels'
// PieceCount, whose end the scene binds; the cut that completes it also stops
// the beat of the heart the vessels feed, when the scene names one.
#include "platform/animation/animator.h"
#include "surgery/tap_steps.h"

class PieceCount;

class CutVein : public TapSteps {
  VT_COMPONENT(CutVein, TapSteps)

  PieceCount* counter = nullptr;  // the vessels of this heart
  Animator* heartAnim = nullptr;  // the diseased heart's beat

  CutVein() { taps = 1; }

  static void Reflect(Reflector<CutVein>& r);

 protected:
  void OnTapped(int n) override;
};
