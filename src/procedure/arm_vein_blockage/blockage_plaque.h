#pragma once
// The balloon at the tube's tip inside the blocked vein: each of four taps
// blows it up a little and presses the two halves of the plaque apart. After
// the fourth it empties and the tube slides away out of the view; what the
// step then shows (the tick, the blood flowing again, the way back to the
// arm) the scene says in onDone.
#include "surgery/tap_steps.h"

class Blockage_Plaque : public TapSteps {
  VT_COMPONENT(Blockage_Plaque, TapSteps)

  GameObject* plaque_1 = nullptr;  // the upper half, pushed up
  GameObject* plaque_2 = nullptr;  // the lower half, pushed down

  Blockage_Plaque() { taps = 4; }

  void Deflate();

  static void Reflect(Reflector<Blockage_Plaque>& r);

 protected:
  void OnTapped(int n) override;
  void OnDone() override;
};
