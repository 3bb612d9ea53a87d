#pragma once
// The diseased heart. Once its vessels are cut it is carried (by the
// draggable-sprite behaviour on the same object) into the dish of the bottom
// tray ("tray"), where it is laid small and on its side; what follows (the
// tray going, the first tube coming) is the scene's onLaid.
#include "platform/engine/engine.h"

class TransplantHeart : public Behaviour {
  VT_COMPONENT(TransplantHeart, Behaviour)

  GameObject* badHeartParent = nullptr;  // where the removed heart is laid
  EventList onLaid;

  void OnMouseDown() override;
  void OnTriggerEnter2D(GameObject* other) override;

  static void Reflect(Reflector<TransplantHeart>& r);
};
