#pragma once
// The gauze wipes blood spots ("blood"): each touch takes 0.2 of a spot's
// opacity; a spot gone clear counts one on the progress bar.
#include "platform/engine/engine.h"

class Image;

class TissueCollider : public Behaviour {
  VT_COMPONENT(TissueCollider, Behaviour)

  Image* blood = nullptr;  // the spot being wiped
  Color bloodColor;        // its colour as last set
  int collisionNo = 0;
  int totalCollision = 0;

  void OnTriggerEnter2D(GameObject* other) override;

  static void Reflect(Reflector<TissueCollider>& r);
};
