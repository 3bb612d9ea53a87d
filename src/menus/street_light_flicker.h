#pragma once
// The street lamp of the main menu: it flickers in short bursts.
#include "platform/engine/engine.h"

class Image;

class StreetLightFlicker : public Behaviour {
  VT_COMPONENT(StreetLightFlicker, Behaviour)

  Image* light = nullptr;
  float minFlickerSpeed = 0.05f;  // seconds of one fade
  float maxFlickerSpeed = 0.1f;
  float minRepeat = 1;            // seconds between bursts
  float maxRepeat = 3;

  void Start() override;
  Routine Flicker_E();

  static void Reflect(Reflector<StreetLightFlicker>& r);
};
