#pragma once
// One tube of the transplant. Loose, it is carried (by the draggable-sprite
// behaviour on the same object) to its place, the one with its own name, and
// plugs in there. Connected, a tap takes it out again once it is its turn.
#include "platform/engine/engine.h"

class PipesParent;

class HeartPipes : public Behaviour {
  VT_COMPONENT(HeartPipes, Behaviour)

  PipesParent* _pipesParent = nullptr;  // taken from the parent when it starts

  void Start() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnTriggerEnter2D(GameObject* other) override;

  static void Reflect(Reflector<HeartPipes>& r);

 private:
  void TakeOut();
};
