#pragma once
// The tray that slides in to take what a tweezer pulls out of the patient,
// and slides away again. Its two children are the pictures of what it holds.
#include "platform/engine/engine.h"

class HandTray : public Behaviour {
  VT_COMPONENT(HandTray, Behaviour)

  static inline Singleton<HandTray, ClaimWhen::Start> instance;


  void TrayIn();
  void TrayOut();

  static void Reflect(Reflector<HandTray>& r);
};
