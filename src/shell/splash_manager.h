#pragma once
// The first scene: seeds the stored settings on the very first launch and
// moves on to the main menu after 1.5 s.
#include "platform/engine/engine.h"

class SplashManager : public Behaviour {
  VT_COMPONENT(SplashManager, Behaviour)

  void Start() override;
  Routine loadScene();

  static void Reflect(Reflector<SplashManager>& r);
};
