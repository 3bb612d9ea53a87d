#pragma once
// A level button shows a padlock tile while it cannot be played, and its
// number on an open tile once it can.
#include "platform/engine/engine.h"

class Button;
class Image;
class Sprite;

class LockedLook : public Behaviour {
  VT_COMPONENT(LockedLook, Behaviour)

  Button* button = nullptr;
  Image* tile = nullptr;
  Sprite* openSprite = nullptr;
  Sprite* lockedSprite = nullptr;
  GameObject* number = nullptr;  // hidden while locked

  void LateUpdate() override;

  static void Reflect(Reflector<LockedLook>& r);

 private:
  int shown_ = -1;  // 1 open, 0 locked, -1 not drawn yet
};
