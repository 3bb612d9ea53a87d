#pragma once
// Stitching: the player draws a line from one stitch point across the wound
// to another. Each stitch that crosses the open part closes the side of it
// between the crossing and the nearer end; the stitch made once the open part
// is 0.5 wide or less closes the wound: onDone (the tick, the surgery's
// success) follows.
#include "platform/engine/engine.h"
#include "surgery/pointer_stroke.h"

class LineRenderer;

class MyDrawStitch : public Behaviour {
  VT_COMPONENT(MyDrawStitch, Behaviour)

  GameObject* wound = nullptr;  // the open part: sprite, edge collider along the cut, GetLocalPoint
  Vec3 startPoint, endPoint;    // the edge collider's two points
  float woundLength = 0;
  float upperBound_x = 0;
  float lowerBound_x = 0;
  float totalWoundScale = 1;
  LineRenderer* line = nullptr; // the stitch being drawn
  Vec3 mousePos, startPos, endPos, midpoint;
  bool canDraw = false;         // the pointer is over a stitch point
  bool drawLine = false;        // a stitch began on a stitch point
  GameObject* startCollider = nullptr;
  GameObject* endCollider = nullptr;
  GameObject* stitchHint = nullptr;
  bool isFirstStitchDone = false;
  int lineSortingOrder = 20;    // stitches draw above the wound
  EventList onDone;             // the wound is closed

  void Start() override;
  void Update() override;

  static void Reflect(Reflector<MyDrawStitch>& r);

 private:
  void BeginLine();
  void ReleaseLine();
  void CrossingTest();
  void CloseWoundPart();
  void SetStitchPointsEnabled(bool on);
  PointerStroke stroke_;
};
