#pragma once
// The tray that slides up from the bottom edge and offers the level's loose
// pieces (its children) one after another.
#include "platform/engine/engine.h"

class BottomTray : public Behaviour {
  VT_COMPONENT(BottomTray, Behaviour)

  static inline Singleton<BottomTray, ClaimWhen::Start> _instance;

  int item_no = 0;  // the next child to offer


  void TrayIn();
  void TrayOut();
  void EnableTrayCollider();
  void EnableItem();

  static void Reflect(Reflector<BottomTray>& r);
};
