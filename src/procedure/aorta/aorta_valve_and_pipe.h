#pragma once
// The new valve and the new graft of the aorta: loose pieces carried from
// the bottom tray onto their places, each a DropTarget that takes its own
// piece and says in the scene what follows (the tray back for the valve, the
// closing view for the graft).
#include "procedure/framework/move_tool_amb.h"

class Aorta_ValveandPipe : public MoveTool_Amb {
  VT_COMPONENT(Aorta_ValveandPipe, MoveTool_Amb)

  static void Reflect(Reflector<Aorta_ValveandPipe>&) {}
};
