#pragma once
// A piece the player drags with the pointer onto a partner tagged targetTag.
// It follows the pointer at depth 10 while held; when its trigger meets the
// partner it snaps onto it, stays there and runs onArrive. Let go anywhere
// else, it flies back to where it started.
#include <string>

#include "platform/engine/engine.h"

class DragToTarget : public Behaviour {
  VT_COMPONENT(DragToTarget, Behaviour)

  DragToTarget() = default;
  DragToTarget(const DragToTarget& other);
  static void Reflect(Reflector<DragToTarget>& r);

  std::string targetTag = "Target";
  EventList onArrive;
  float returnSeconds = 0.5f;  // the flight home
  bool dragging = false;       // held by the pointer now
  bool arrived = false;        // placed on a partner; no longer draggable

  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  void OnTriggerEnter2D(GameObject* other) override;

 private:
  void FollowPointer();
  Vec3 home_;  // local position at start
};
