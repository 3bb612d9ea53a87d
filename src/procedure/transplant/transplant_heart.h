#pragma once
// The diseased heart. Once its vessels are cut it is carried (by the
// draggable-sprite behaviour on the same object) into the dish of the bottom
// tray; laid there, the tray goes and the first tube comes.
#include "platform/engine/engine.h"

class PipesParent;

class TransplantHeart : public Behaviour {
  VT_COMPONENT(TransplantHeart, Behaviour)

  GameObject* badHeartParent = nullptr;  // where the removed heart is laid
  PipesParent* _pipeScript = nullptr;

  void OnMouseDown() override;
  void OnTriggerEnter2D(GameObject* other) override;

  static void Reflect(Reflector<TransplantHeart>& r);
};
