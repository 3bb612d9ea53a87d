#pragma once
// The rib cage: once cut free it is carried onto the hand tray, and after the
// heart work the tray hands it back to be laid into the chest again.
#include "platform/engine/engine.h"

class HS_Handtray;

class HS_Skeleton : public Behaviour {
  VT_COMPONENT(HS_Skeleton, Behaviour)

  GameObject* plier_colliders = nullptr;  // the group of cut points
  Vec3 returnPosition;                    // the pose when a drag begins
  float returnRotation = 0;
  bool canMove = false;
  HS_Handtray* _tray = nullptr;

  void Start() override;
  void OnBeginDrag(const PointerEventData&) override;
  void OnDrag(const PointerEventData&) override;
  void OnEndDrag(const PointerEventData&) override;
  void OnTriggerEnter2D(GameObject* other) override;
  void Hide();

  static void Reflect(Reflector<HS_Skeleton>& r);

 private:
  bool Usable() const { return !CompareTag("Untagged"); }
};
