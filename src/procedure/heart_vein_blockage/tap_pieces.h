#pragma once
// The heart-vein level's one-tap pieces. What follows a tap (the view
// zooming in, the next tool) is the scene's onDone.
#include "procedure/shared/one_tap_piece.h"

// The blocked stretch of the vessel on the heart: a tap zooms into it.
class BlockedHeartVein : public OneTapPiece {
  VT_COMPONENT(BlockedHeartVein, OneTapPiece)

 protected:
  void OnTappedOnce() override;
};

// A pool of blood on the heart, sucked away with one tap: it shrinks to nothing.
class HeartVein_Suction : public OneTapPiece {
  VT_COMPONENT(HeartVein_Suction, OneTapPiece)

 protected:
  void OnTappedOnce() override;
};
