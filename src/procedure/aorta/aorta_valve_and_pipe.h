#pragma once
// The new valve ("valve") and the new graft ("pipe"), each dragged from the
// bottom tray onto its place. Placing the graft finishes the repair and
// changes to the closing view.
#include "platform/engine/engine.h"

class Aorta_ValveandPipe : public Behaviour {
  VT_COMPONENT(Aorta_ValveandPipe, Behaviour)

  void OnTriggerEnter2D(GameObject* other) override;

  static void Reflect(Reflector<Aorta_ValveandPipe>&) {}

 private:
  void Place(GameObject* target);
};
