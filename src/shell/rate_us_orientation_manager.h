#pragma once
// Shows the portrait or the landscape variant of a dialog, to suit the screen.
#include "platform/engine/engine.h"

class RateUsOrientationManager : public Behaviour {
  VT_COMPONENT(RateUsOrientationManager, Behaviour)

  GameObject* LandscapeDialog = nullptr;
  GameObject* PortraitDialog = nullptr;

  void OnEnable() override;

  static void Reflect(Reflector<RateUsOrientationManager>& r);
};
