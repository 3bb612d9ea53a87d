#pragma once
// A loose sprite of a procedure level that the finger picks up, carries over
// the patient (drawn above the other sprites) and lets go; it then flies
// home in 0.8 s. It moves only while it is not tagged "Untagged", so a level
// retires a placed piece by untagging it (a DropTarget does).
#include "surgery/draggable.h"

class MoveTool_Amb : public Draggable {
  VT_COMPONENT(MoveTool_Amb, Draggable)

  // returnPos, currentSortingOrder and desiredSortingOrder are the
  // Draggable's home, restingOrder and carriedOrder.
  static void Reflect(Reflector<MoveTool_Amb>& r) {
    r.Field("returnPos", &MoveTool_Amb::home)
        .Field("currentSortingOrder", &MoveTool_Amb::restingOrder)
        .Field("desiredSortingOrder", &MoveTool_Amb::carriedOrder);
  }
};
