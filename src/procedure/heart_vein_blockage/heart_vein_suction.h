#pragma once
// A pool of blood on the heart, sucked away with one tap: it shrinks to
// nothing. The pools report to one PieceCount (the scene binds onDone to
// its Count), whose end makes the next tool due.
#include "surgery/tap_steps.h"

class HeartVein_Suction : public TapSteps {
  VT_COMPONENT(HeartVein_Suction, TapSteps)

  HeartVein_Suction() { taps = 1; }

 protected:
  void OnTapped(int n) override;
};
