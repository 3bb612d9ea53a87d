#pragma once
// The hand tray that slides in beside the patient to take the rib cage and
// the heart, and to hand them back.
#include "platform/engine/engine.h"

class TweenPosition;
class Image;

class HS_Handtray : public Behaviour {
  VT_COMPONENT(HS_Handtray, Behaviour)

  TweenPosition* tween = nullptr;  // forwards: parked to shown; reverse: back
  Image* heart = nullptr;          // the heart it can hold
  GameObject* skeleton = nullptr;  // the rib cage as it lies on the tray
  GameObject* SkeletonBackCollider = nullptr;  // the rib cage's home in the chest

  Routine BringTray(float delay);
  Routine TrayBack(float delay);
  void ChangeHeart();
  void BringTrayWithSkeleton();

  static void Reflect(Reflector<HS_Handtray>& r);
};
