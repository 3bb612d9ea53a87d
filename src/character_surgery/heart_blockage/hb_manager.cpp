/*
 * Offers the tray's tools one after another and moves used ones out. EnableTool picks the slot at
 * tool_no and tags its child as movable; half a second later Enable slides that tool into place
 * with its effects and advances tool_no. ToolBack only moves a tool away, so the next offer needs
 * its own call of EnableTool.
 */
#include "character_surgery/heart_blockage/hb_manager.h"

#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/open_heart/hs_tray_tool.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/image.h"

VT_REGISTER(HB_Manager)
VT_REGISTER(HB_PopupInfo)

void HB_Manager::Reflect(Reflector<HB_Manager>& r) {
  r.Field("tool_no", &HB_Manager::tool_no)
      .Field("tools", &HB_Manager::tools)
      .Field("ToolEnableParticle", &HB_Manager::ToolEnableParticle)
      .Field("tool", &HB_Manager::tool)
      .Method("EnableTool", &HB_Manager::EnableTool)
      .Method("Enable", &HB_Manager::Enable)
      .Method("ToolBack", &HB_Manager::ToolBack);
}

void HB_PopupInfo::Reflect(Reflector<HB_PopupInfo>& r) {
  r.Field("sucker_coll", &HB_PopupInfo::sucker_coll)
      .Field("laser_coll", &HB_PopupInfo::laser_coll)
      .Field("dropper_coll", &HB_PopupInfo::dropper_coll);
}

void HB_Manager::EnableTool() {
  // Once tool_no has passed the last slot there is nothing left to offer: with three tools, 0 to 2
  // are served and 3 returns here.
  if (tool_no < 0 || tool_no >= static_cast<int>(tools.size()) || !tools[tool_no]) return;
  GameObject* slot = tools[tool_no];
  slot->transform()->SetAsLastSibling();
  tool = HS::Child(slot, 0);
  if (!tool) return;
  // The tag comes half a second before Enable, which is why Enable may find the tool already in
  // the hand.
  tool->SetTag("MoveToolTag");
  Invoke("Enable", 0.5f);
}

void HB_Manager::Enable() {
  if (!tool) return;
  // A tool the finger took the moment it was offered is not pulled back into
  // its slot, nor set pulsing in the hand.
  auto* held = tool->GetComponent<HS_TrayTool>();
  // A tool without an HS_TrayTool counts as not carried and gets the slide.
  const bool carried = held && held->canDrag;
  if (!carried) Tween::MoveLocal(tool, {0, 0, 0}, 0.4f).Local().Ease(Ease::OutBack);
  if (ToolEnableParticle) {
    // One particle object serves all tools, so it is moved under the current one and its local
    // position set afresh.
    ToolEnableParticle->transform()->SetParent(tool->transform(), false);
    ToolEnableParticle->transform()->SetLocalPosition({0, 0, -10});
    ToolEnableParticle->SetActive(true);
    if (auto* ps = ToolEnableParticle->GetComponent<ParticleSystem>()) ps->Play();
  }
  HS::Cue([](SoundController& sc) { sc.PlayToolBeginSound(); });
  if (auto* pulse = tool->GetComponent<TweenScale>(); pulse && !carried) pulse->SetEnabled(true);
  if (Image* image = HS::ImageOf(tool)) image->color = Color::white();
  // Advanced only here, so until the offer is complete tool_no still points at the slot being
  // served.
  ++tool_no;
}

void HB_Manager::ToolBack(GameObject* curr_tool) {
  // The 0.3 second delay lets the dropper's 0.25 second slide home finish before this move begins.
  if (curr_tool) Tween::MoveLocal(curr_tool, {600, 0, 0}, 0.5f).Local().Ease(Ease::OutBack).Delay(0.3f);
}
