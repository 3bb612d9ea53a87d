#pragma once
// The four tubes of the transplant. Its children are the loose tubes in the
// order of their places; BringPipe offers the next one and shows its place,
// and once all are connected runs onAllIn (the scene offers the donor heart).
// After the heart is in, RemovePipe makes the connected tubes come out one by
// one; the last one out starts the new heart's beat and runs onAllOut.
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"

class PipesParent : public Behaviour {
  VT_COMPONENT(PipesParent, Behaviour)

  GameObject* pipeColliders = nullptr;  // its children are the tubes' places, in order
  int currentPipe = 0;
  Animator* goodHeart = nullptr;        // the donor heart's beat
  EventList onAllIn;
  EventList onAllOut;

  void BringPipe();
  void RemovePipe();

  static void Reflect(Reflector<PipesParent>& r);

 private:
  int Places() const;
  GameObject* Place(int i) const;
};
