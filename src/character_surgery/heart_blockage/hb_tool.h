#pragma once
// What the vacuum, the laser and the dropper of the heart-blockage popup share
// on top of the tray-tool convention: any drag of a usable tool picks it up
// (no re-arming), and a tool whose job is done slides back into its slot
// picture before the director sends it away.
#include "character_surgery/open_heart/hs_tray_tool.h"

class HB_Manager;

class HB_Tool : public HS_TrayTool {
  VT_COMPONENT(HB_Tool, HS_TrayTool)

  HB_Manager* _director = nullptr;

  void Start() override;
  // Back to the slot picture with the pulse on (the end of a job).
  void SwapBack();

  static void Reflect(Reflector<HB_Tool>& r);

 protected:
  HB_Tool();
  // Home to the slot's middle, then away, and the next tool is offered.
  void Finish();
  // The blockage piece's own marker: the picture of its first child.
  static void HideMark(GameObject* target);
  // The close-up a target belongs to (its grandparent).
  static GameObject* CloseUpOf(GameObject* target);
};
