#pragma once
// Spreads an incision open in five taps. The next tool is due (onNextTool)
// after the fifth, except in a level whose next tool comes from a later step
// (holdNextToolIn names that scene).
#include <string>

#include "procedure/wound/wound_spread.h"

class OpenWound : public WoundSpread {
  VT_COMPONENT(OpenWound, WoundSpread)

  std::string holdNextToolIn = "HeartVeinBlockage";
  EventList onNextTool;

  static void Reflect(Reflector<OpenWound>& r);

 protected:
  void OnDone() override;
};
