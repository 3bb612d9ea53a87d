#pragma once
// A deposit on the damaged vessel, burnt away while the laser is held on it.
// The deposits report to the PieceCount on their group, whose end the scene
// binds (the tick, the laser put down, the closing view).
#include "procedure/shared/fade_under_finger.h"

class Repair_Plaque : public FadeUnderFinger {
  VT_COMPONENT(Repair_Plaque, FadeUnderFinger)

  Repair_Plaque() : FadeUnderFinger(0.1f, "laser", false) {}

  static void Reflect(Reflector<Repair_Plaque>&) {}
};
