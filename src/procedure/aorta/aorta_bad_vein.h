#pragma once
// The diseased piece of the aorta, carried out of the body (a loose piece of
// the procedure levels); the dish of the bottom tray takes it (a DropTarget).
// Held, it drops the two marks on its ends (its first two children).
#include "procedure/framework/move_tool_amb.h"

class Aorta_BadVein : public MoveTool_Amb {
  VT_COMPONENT(Aorta_BadVein, MoveTool_Amb)

  void OnMouseDown() override;

  static void Reflect(Reflector<Aorta_BadVein>&) {}
};
