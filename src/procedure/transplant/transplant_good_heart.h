#pragma once
// The donor heart. It waits in the bottom tray at half size, turned on its
// side; picked up it grows to full size and turns upright, carried it follows
// the finger, and let go short of its place it flies back, shrinking and
// turning again. Set on its place ("GoodHeartCollider") it stays; what
// follows (the tray going, the tubes coming out) is the scene's onPlaced.
#include "surgery/draggable.h"

class Transplant_GoodHeart : public Draggable {
  VT_COMPONENT(Transplant_GoodHeart, Draggable)

  EventList onPlaced;

  Transplant_GoodHeart() { takeHomeAtStart = true; }

  void OnTriggerEnter2D(GameObject* other) override;

  // returnPos is the Draggable's home, its own local position at start.
  static void Reflect(Reflector<Transplant_GoodHeart>& r);

 protected:
  void OnGrabbed() override;
  void OnLetGo() override;
};
