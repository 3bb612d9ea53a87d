#pragma once
// The bandage (slot 13): laid on the seven places along the closed wound, one
// strip at a time; the seventh wins the level.
#include "character_surgery/open_heart/hs_tray_tool.h"

class Image;

class HS_Bandage : public HS_TrayTool {
  VT_COMPONENT(HS_Bandage, HS_TrayTool)

  int bandaged = 0;

  void OnTriggerEnter2D(GameObject* other) override;
  Routine BandageAnimation(GameObject* place);

  static void Reflect(Reflector<HS_Bandage>& r);

 protected:
  void OnChangeImages() override { HS_TrayTool::OnChangeImages(); ShowCarried(); }

 private:
  void ShowCarried();
};
