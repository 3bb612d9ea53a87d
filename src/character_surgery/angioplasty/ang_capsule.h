#pragma once
// The capsule: dropped on its target it is swallowed; a clock slides in and
// turns for ten seconds, and then a report grows in, stays five seconds and
// shrinks away. onReportDone says what follows in the popup.
#include "character_surgery/angioplasty/ang_tool.h"

class ANG_capsule : public ANG_Tool {
  VT_COMPONENT(ANG_capsule, ANG_Tool)

  ANG_capsule() { hidesSlotPicture = false; }

  GameObject* TimerObj = nullptr;  // position tween; its first child (the hand) has a rotation tween
  GameObject* report = nullptr;    // scale tween
  GameObject* capsule_collider = nullptr;
  bool canMove = false;
  EventList onReportDone;

  void OnTriggerEnter2D(GameObject* other) override;
  Routine Clock();
  Routine Report();

  static void Reflect(Reflector<ANG_capsule>& r);

 protected:
  void OnBegin() override { canMove = true; }
};
