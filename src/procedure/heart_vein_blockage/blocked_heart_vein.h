#pragma once
// The blocked stretch of the vessel on the heart: one tap on it zooms into
// the vessel. The tap switches it off, plays the vein cue and hides its
// hint; the view change and the next tool are the scene's onDone.
#include "surgery/tap_steps.h"

class BlockedHeartVein : public TapSteps {
  VT_COMPONENT(BlockedHeartVein, TapSteps)

  BlockedHeartVein() { taps = 1; }

 protected:
  void OnTapped(int n) override;
};
