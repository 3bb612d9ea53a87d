/*
 * Gives the popup's tools a shared ending: Finish slides the tool home, SwapBack restores the slot
 * picture, and the director is told to send the tool away and offer the next one.
 */
#include "character_surgery/heart_blockage/hb_tool.h"

#include "character_surgery/heart_blockage/hb_manager.h"
#include "character_surgery/open_heart/hs_common.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

VT_REGISTER(HB_Tool)

void HB_Tool::Reflect(Reflector<HB_Tool>& r) { r.Method("SwapBack", &HB_Tool::SwapBack); }

HB_Tool::HB_Tool() {
  needsCanBegin = false;
  hasRestScale = false;
}

void HB_Tool::Start() {
  HS_TrayTool::Start();
  _director = FindObjectOfType<HB_Manager>(true);
}

void HB_Tool::SwapBack() {
  if (tray_img) tray_img->SetEnabled(true);
  if (moving_tool) moving_tool->SetActive(false);
  Pulse(true);
}

void HB_Tool::Finish() {
  canDrag = false;
  // The finger may still be down: its lift does nothing to a finished tool,
  // so the hints go now.
  ShowHints(false);
  Tween::MoveLocal(gameObject(), {0, 0, 0}, 0.25f).Local();
  // The delay equals the slide time, so the pictures swap as the tool arrives.
  Invoke("SwapBack", 0.25f);
  if (_director) {
    _director->ToolBack(gameObject());
    _director->Invoke("EnableTool", 0.1f);
  }
}

void HB_Tool::HideMark(GameObject* target) { HS::ShowImage(HS::Child(target, 0), false); }

// Climbs two levels, giving null if the target or its parent is missing.
GameObject* HB_Tool::CloseUpOf(GameObject* target) {
  GameObject* parent = target ? target->parent() : nullptr;
  return parent ? parent->parent() : nullptr;
}
