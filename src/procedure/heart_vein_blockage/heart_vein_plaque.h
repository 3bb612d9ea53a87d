#pragma once
// A plaque piece inside the blocked heart vein, burnt away by holding the
// laser on it. The pieces of the vein report to one PieceCount, whose end
// (the tick, the clean blood flowing, the next view) the scene writes.
#include "procedure/shared/fade_under_finger.h"

class HeartVein_Plaque : public FadeUnderFinger {
  VT_COMPONENT(HeartVein_Plaque, FadeUnderFinger)

  HeartVein_Plaque() : FadeUnderFinger(0.1f, "laser", false) {}
};
