#pragma once
// A beacon of the ambulance: it pulses, starting after its delay, so two
// beacons with different delays alternate.
#include "platform/engine/engine.h"

class Image;

class AmulanceLight : public Behaviour {
  VT_COMPONENT(AmulanceLight, Behaviour)

  float delay = 0;
  Image* light = nullptr;

  void Start() override;
  Routine LightAnimation();

  static void Reflect(Reflector<AmulanceLight>& r);
};
