#pragma once
// A loose sprite of a procedure level that the finger picks up, carries over
// the patient and lets go; it then flies home. It moves only while it is not
// tagged "Untagged", so a level retires a placed piece by untagging it.
#include "platform/engine/engine.h"

class MoveTool_Amb : public Behaviour {
  VT_COMPONENT(MoveTool_Amb, Behaviour)

  Vec3 returnPos;               // home, in the parent's space
  int currentSortingOrder = 0;  // drawing order at rest
  int desiredSortingOrder = 10; // drawing order while carried

  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  void ChangeImages();

  static void Reflect(Reflector<MoveTool_Amb>& r);

 private:
  void RememberOrder();
};
