#pragma once
// A vessel around the diseased heart, cut with one tap: its clamp shows and
// its hint goes (the scene names it: the vessel's sibling). It reports to the vessels'
// PieceCount, whose end the scene binds; the cut that completes it also stops
// the beat of the heart the vessels feed, when the scene names one.
#include "platform/animation/animator.h"
#include "procedure/shared/one_tap_piece.h"

class PieceCount;

class CutVein : public OneTapPiece {
  VT_COMPONENT(CutVein, OneTapPiece)

  PieceCount* counter = nullptr;  // the vessels of this heart
  Animator* heartAnim = nullptr;  // the diseased heart's beat

  static void Reflect(Reflector<CutVein>& r);

 protected:
  void OnTappedOnce() override;
};
