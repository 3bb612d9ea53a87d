#pragma once
// The tube lying in the bottom tray. Carried to the opening in the vein
// ("TubeCollider", a docking DropTarget) it goes in: its inserted look stays
// there and the piece goes back to the tray, hidden. Let go anywhere else it
// slides back in 0.8 s and shows its tray picture again 0.4 s after the
// release; a tube sliding back is never inserted on the way.
#include "surgery/draggable.h"

class Blockage_Tube : public Draggable {
  VT_COMPONENT(Blockage_Tube, Draggable)

  Blockage_Tube() {
    takeHomeAtStart = true;
    placeableWhileFlying = false;
  }
};
