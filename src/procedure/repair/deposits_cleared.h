#pragma once
// The end of the laser step: the tick, the laser put down, and a second later
// the fade to the closing view.
#include "platform/engine/engine.h"

class DepositsCleared : public Behaviour {
  VT_COMPONENT(DepositsCleared, Behaviour)

  void Finish();

  static void Reflect(Reflector<DepositsCleared>& r);
};
