#pragma once
// The diseased piece of the aorta: the draggable-sprite behaviour on the same
// object carries it; dropped into the dish of the bottom tray it stays there.
#include "platform/engine/engine.h"

class Aorta_BadVein : public Behaviour {
  VT_COMPONENT(Aorta_BadVein, Behaviour)

  void OnMouseDown() override;
  void OnTriggerEnter2D(GameObject* other) override;

  static void Reflect(Reflector<Aorta_BadVein>&) {}
};
