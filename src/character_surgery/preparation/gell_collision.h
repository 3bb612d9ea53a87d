#pragma once
// The gel tube puts gel on cuts ("GellCollider"): dropped on a cut it docks
// there and squeezes while the cut's clip "GelAnimation" spreads the gel;
// then it can be carried on to the next cut from where it stands.
#include "platform/engine/engine.h"

class GellCollision : public Behaviour {
  VT_COMPONENT(GellCollision, Behaviour)

  int currentCollision = 0;
  int totalCollisions = 0;
  float colliderRot = 0;  // the docked cut's turn, degrees

  void OnTriggerEnter2D(GameObject* other) override;

  Routine GelRoutine(GameObject* cut);

  static void Reflect(Reflector<GellCollision>& r);
};
