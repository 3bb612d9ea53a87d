#pragma once
// The tweezer pulls splinters ("glass" and "nail") out of the skin. Once one
// is held the tweezer no longer flies home when the finger lifts: it follows
// the pointer until its tip touches the hand tray (MovingTweezerCollision).
#include "platform/engine/engine.h"

class ScrollRect;

class TweezerCollision : public Behaviour {
  VT_COMPONENT(TweezerCollision, Behaviour)

  GameObject* objects = nullptr;       // child 0 the held glass, child 1 the held nail
  GameObject* tweezerBack = nullptr;   // the two jaws
  GameObject* tweezerFront = nullptr;
  ScrollRect* myScroll = nullptr;      // the tool box's scroll view

  void Update() override;
  void OnTriggerEnter2D(GameObject* other) override;

  static void Reflect(Reflector<TweezerCollision>& r);

  // The carrying tip, the tweezer's first child.
  GameObject* tip() const;
};
