#pragma once
// The tap steps on an incision: each tap spreads the wound along x by `step`
// (narrows it when negative) and moves the two clips at its edges apart by as
// much; the fifth tap makes the area inert and hides its hint. What follows
// (the tick, the next tool, the next view) is the scene's onDone.
#include "surgery/tap_steps.h"

class WoundSpread : public TapSteps {
  VT_COMPONENT(WoundSpread, TapSteps)

  GameObject* clip_left = nullptr;
  GameObject* clip_right = nullptr;
  GameObject* wound = nullptr;
  GameObject* hint = nullptr;
  float step = 0.2f;  // per tap, local x scale of the wound

  static void Reflect(Reflector<WoundSpread>& r);

 protected:
  void OnTapped(int n) override;
  void OnDone() override;
};
