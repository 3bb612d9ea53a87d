#pragma once
// The cotton wipes the gel off the cuts ("gel"): each touch fades the gel and
// the cut under it by 0.2; a gel gone clear counts one, and the skin shows
// healed beneath.
#include "platform/engine/engine.h"

class Image;

class CottonCollision : public Behaviour {
  VT_COMPONENT(CottonCollision, Behaviour)

  Image* gel = nullptr;
  Image* cut = nullptr;
  Color gelColor;   // as last set
  Color cutColor;
  int collisionNo = 0;
  int totalCollision = 0;

  void OnTriggerEnter2D(GameObject* other) override;

  static void Reflect(Reflector<CottonCollision>& r);
};
