#pragma once
// The medicine bottle (slot 12): its cap comes off as it is picked up, and
// tipped over the wound it pours antiseptic on it.
#include "character_surgery/open_heart/hs_tray_tool.h"

class Image;

class HS_Medicine : public HS_TrayTool {
  VT_COMPONENT(HS_Medicine, HS_TrayTool)

  GameObject* bottle = nullptr;  // the bottle picture; its first child drips
  GameObject* cap = nullptr;
  Image* medicine = nullptr;     // the antiseptic on the wound
  GameObject* medicine_coll = nullptr;
  GameObject* bandage_collider = nullptr;  // the bandage places, off until poured

  void Start() override;
  void OnTriggerEnter2D(GameObject* other) override;
  Routine BottleAnimation();
  Routine BottleGoBack();

  static void Reflect(Reflector<HS_Medicine>& r);

 protected:
  void OnBegin() override;
  void OnEnd() override;
  void OnChangeImages() override;

 private:
  void CapOn(Vec3 at);
};
