#pragma once
// The blood stain left on the heart, wiped away by rubbing it with gauze:
// its hint hides under the finger and comes back when the finger lifts,
// until the stain is gone.
#include "procedure/shared/fade_under_finger.h"

class CleanBlood : public FadeUnderFinger {
  VT_COMPONENT(CleanBlood, FadeUnderFinger)

  CleanBlood() : FadeUnderFinger(0.08f, "rub", true) {}
};
