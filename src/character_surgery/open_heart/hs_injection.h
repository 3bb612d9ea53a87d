#pragma once
// The syringe (slot 0): dropped on the chest and tapped, it numbs the skin.
#include "character_surgery/open_heart/hs_tray_tool.h"

class HS_Injection : public HS_TrayTool {
  VT_COMPONENT(HS_Injection, HS_TrayTool)

  GameObject* piston = nullptr;              // the plunger
  GameObject* injection_collider = nullptr;  // the target it docked on

  void OnTriggerEnter2D(GameObject* other) override;
  void OnPointerClick(const PointerEventData& e) override;
  void InjectionClick();
  Routine BackRoutine();

  static void Reflect(Reflector<HS_Injection>& r);
};
