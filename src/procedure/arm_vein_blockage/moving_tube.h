#pragma once
// The inserted tube, pulled back out of the vein. Let go anywhere but over
// the dish it snaps back into the vein in 0.3 s; dropped into the dish (a
// consuming DropTarget) it lies there and the surgery is over.
#include "surgery/draggable.h"

class MovingTube : public Draggable {
  VT_COMPONENT(MovingTube, Draggable)

  MovingTube() {
    home = {0, 0, 0};
    flightTime = 0.3f;
    landAfter = -1;
    drawOnTop = false;
    placeableWhileFlying = false;
  }
};
