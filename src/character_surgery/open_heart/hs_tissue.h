#pragma once
// The gauze (slot 3): rubbed over the blood of the cut while carried, it
// soaks the blood up a little with every touch.
#include "character_surgery/open_heart/hs_tray_tool.h"

class Image;

class HS_Tissue : public HS_TrayTool {
  VT_COMPONENT(HS_Tissue, HS_TrayTool)

  Image* blood_img = nullptr;         // the blood to wipe
  Image* bloodytissue_img = nullptr;  // the red soak of the gauze
  Color blood_color, tissue_color;
  bool wiped = false;
  GameObject* tissue_collider = nullptr;

  void Start() override;
  void OnTriggerEnter2D(GameObject* other) override;
  Routine BackRoutine();

  static void Reflect(Reflector<HS_Tissue>& r);
};
