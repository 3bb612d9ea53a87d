#pragma once
// A piece that takes one tap (a pool sucked up, a vessel cut, a blocked
// stretch tapped): the tap switches its collider off and hides its hint,
// then does the kind's own action; onDone follows. Pieces of one step count
// together through a PieceCount: bind onDone to PieceCount.Count with the
// piece's own path.
#include "surgery/tap_steps.h"

class OneTapPiece : public TapSteps {
  VT_COMPONENT(OneTapPiece, TapSteps)

  GameObject* hint = nullptr;  // none: the piece's first child, taken when it starts

  OneTapPiece() { taps = 1; }

  void Start() override;

  static void Reflect(Reflector<OneTapPiece>& r);

 protected:
  void OnTapped(int n) override;
  // What the kind of piece does when it is tapped, after it went inert.
  virtual void OnTappedOnce() {}
};
