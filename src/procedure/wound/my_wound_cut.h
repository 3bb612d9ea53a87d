#pragma once
// The incision, drawn by dragging a finger down along the cut line. The mask's
// local height marks the end of the cut made so far; only downward strokes
// that start above it advance the cut, until the mask reaches 0.
#include "platform/engine/engine.h"

class MyWoundCut : public Behaviour {
  VT_COMPONENT(MyWoundCut, Behaviour)

  GameObject* mask = nullptr;
  float factor = 0;             // added to the pointer's local height
  bool canIntract = true;       // the cut is not finished
  bool canCut = false;          // a valid stroke is under way
  float currentBeginPoint = 0;  // the lowest height cut so far
  float lastX = 0;
  float currentX = 0;
  float maskX = 0;
  float initial = 0;
  float totalMaskX = 0;
  Vec3 curr;                    // pointer, world
  Vec3 pos;                     // pointer, local
  GameObject* hint = nullptr;

  void Start() override;
  void Update() override;

  static void Reflect(Reflector<MyWoundCut>& r);

 private:
  float LocalHeight(Vec2 screen);
  void Press(Vec2 screen);
  void Drag(Vec2 screen);
  void Release();
  void Finish();
};
