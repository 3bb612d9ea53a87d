#pragma once
// A stitch point: stitches are drawn from one of these to another.
#include "platform/engine/engine.h"

class MyDrawStitch;

class MyStitchCollider : public Behaviour {
  VT_COMPONENT(MyStitchCollider, Behaviour)

  MyDrawStitch* stitchesManager = nullptr;

  void OnMouseDown() override;
  void OnMouseEnter() override;
  void OnMouseExit() override;

  static void Reflect(Reflector<MyStitchCollider>& r);
};
