#pragma once
// The angioplasty's tray tools (the catheter rod and the capsule) on the
// tray-tool convention: any drag of a usable tool picks it up, and let go off
// its target it lands back in its slot picture a little after it is home.
#include "character_surgery/open_heart/hs_tray_tool.h"

class ANG_Tool : public HS_TrayTool {
  VT_COMPONENT(ANG_Tool, HS_TrayTool)
  static void Reflect(Reflector<ANG_Tool>&) {}

 protected:
  ANG_Tool() {
    needsCanBegin = false;
    hasRestScale = false;
  }
  void OnEnd() override {
    CancelInvoke("ChangeImages");
    Invoke("ChangeImages", 0.26f);
  }
  // Reached its target: inert, a child of the target.
  void Arrive(GameObject* target) {
    gameObject()->SetTag("Untagged");
    canDrag = false;
    ShowHints(false);
    Pulse(false);
    transform()->SetParent(target->transform(), true);
    DisableOwnCollider();
  }

 private:
  void DisableOwnCollider();
};
