#pragma once
// The donor heart. It waits in the bottom tray at half size, turned on its
// side; picked up it grows to full size, follows the finger, and let go short
// of its place it goes back. Set on its place ("GoodHeartCollider") it stays;
// what follows (the tray going, the tubes coming out) is the scene's onPlaced.
#include "platform/engine/engine.h"

class Transplant_GoodHeart : public Behaviour {
  VT_COMPONENT(Transplant_GoodHeart, Behaviour)

  Vec3 returnPos;                      // own local position at start
  EventList onPlaced;

  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  void OnTriggerEnter2D(GameObject* other) override;

  static void Reflect(Reflector<Transplant_GoodHeart>& r);

 private:
  bool Movable() const;
};
