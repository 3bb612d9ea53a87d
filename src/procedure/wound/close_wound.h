#pragma once
// Pulls a wound together in five taps; after the fifth the clips (everything
// under this object) slide away.
#include "procedure/wound/wound_spread.h"

class CloseWound : public WoundSpread {
  VT_COMPONENT(CloseWound, WoundSpread)

  float slideAwayTo = 10;  // local x the clips slide to, 0.5 s after the last tap, in 0.8 s

  CloseWound() { step = -0.2f; }

  static void Reflect(Reflector<CloseWound>& r) { r.Field("slideAwayTo", &CloseWound::slideAwayTo); }

 protected:
  void OnDone() override;
};
