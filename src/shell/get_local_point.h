#pragma once
// Converts world points into the local space of its object.
#include "platform/engine/engine.h"

class GetLocalPoint : public Behaviour {
  VT_COMPONENT(GetLocalPoint, Behaviour)

  Vec3 getPoint(Vec3 pos) const;

  static void Reflect(Reflector<GetLocalPoint>&) {}
};
