#pragma once
// The clip applier (slot 10): its carried clip is dragged over the eleven
// clip points that fix the rib cage back in place.
#include "character_surgery/open_heart/hs_tray_tool.h"

class HS_Clips : public HS_TrayTool {
  VT_COMPONENT(HS_Clips, HS_TrayTool)
  static void Reflect(Reflector<HS_Clips>&) {}

 protected:
  GameObject* Carried() override { return moving_tool; }
};

class HS_ClipCollision : public Behaviour {
  VT_COMPONENT(HS_ClipCollision, Behaviour)

  HS_Clips* tray_clip = nullptr;  // the slot tool, the carried clip's parent when it starts
  int clip = 0;                   // clips placed
  GameObject* clipcoll = nullptr;
  GameObject* pliercoll = nullptr;
  GameObject* skeletonParent = nullptr;

  void Start() override;
  void OnTriggerEnter2D(GameObject* other) override;

  static void Reflect(Reflector<HS_ClipCollision>& r);
};
