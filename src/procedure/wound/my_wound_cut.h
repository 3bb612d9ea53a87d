#pragma once
// The incision, drawn by dragging a finger down along the cut line. The mask's
// local height marks the end of the cut made so far; only downward strokes
// that start above it advance the cut, until the mask reaches 0. Then the
// area goes inert and onDone says what follows (the tick, the knife put down,
// the tray in).
#include "platform/engine/engine.h"
#include "surgery/pointer_stroke.h"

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
  EventList onDone;

  void Start() override;
  void Update() override;

  static void Reflect(Reflector<MyWoundCut>& r);

 private:
  float LocalHeight(Vec3 world);
  void Press();
  void Drag();
  void Release();
  void Finish();
  PointerStroke stroke_;
};
