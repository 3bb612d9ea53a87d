/*
 * Carries a tool through one drag: BeginDrag shows the big picture and the hints, Drag keeps the
 * carried object under the pointer, and EndDrag flies it home and re-arms the tool by timed calls.
 * The tag is the main switch: by default an untagged tool can't be picked up, moved or sent home,
 * so a tool that docks in mid-drag clears its tag and arranges its own way back. The helpers that
 * go through _manager do nothing when Start found no director.
 */
#include "character_surgery/open_heart/hs_tray_tool.h"

#include "character_surgery/open_heart/hs_common.h"
#include "surgery/pointer_stroke.h"
#include "character_surgery/open_heart/hs_tools.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/image.h"

VT_REGISTER(HS_TrayTool)

void HS_TrayTool::Reflect(Reflector<HS_TrayTool>& r) {
  r.Field("bottom_tray", &HS_TrayTool::bottom_tray)
      .Field("tray_img", &HS_TrayTool::tray_img)
      .Field("moving_tool", &HS_TrayTool::moving_tool)
      .Field("returnPosition", &HS_TrayTool::returnPosition)
      .Field("canBegin", &HS_TrayTool::canBegin)
      .Field("canDrag", &HS_TrayTool::canDrag)
      .Field("hints", &HS_TrayTool::hints)
      .Field("needsCanBegin", &HS_TrayTool::needsCanBegin)
      .Field("hasRestScale", &HS_TrayTool::hasRestScale)
      .Field("restScale", &HS_TrayTool::restScale)
      .Field("heldScale", &HS_TrayTool::heldScale)
      .Field("hidesSlotPicture", &HS_TrayTool::hidesSlotPicture)
      .Field("hintsStayShown", &HS_TrayTool::hintsStayShown)
      .Method("BeginDrag", &HS_TrayTool::BeginDrag)
      .Method("Drag", &HS_TrayTool::Drag)
      .Method("EndDrag", &HS_TrayTool::EndDrag)
      .Method("ChangeImages", &HS_TrayTool::ChangeImages)
      .Method("EnableTool", &HS_TrayTool::EnableTool);
}

void HS_TrayTool::Start() {
  // Slot and picture are noted before docking can change the parent or the children; BackToSlot
  // relies on this.
  if (!bottom_tray) bottom_tray = gameObject()->parent();
  if (!tray_img) tray_img = GetComponent<Image>();
  if (!moving_tool) moving_tool = HS::Child(gameObject(), 0);
  _manager = HS::Director();
}

void HS_TrayTool::ShowHints(bool on) const {
  for (GameObject* hint : CurrentHints())
    if (hint) hint->SetActive(on);
}

void HS_TrayTool::Pulse(bool on) {
  if (auto* pulse = GetComponent<TweenScale>()) pulse->SetEnabled(on);
}

void HS_TrayTool::BeginDrag() {
  if (!Usable() || (needsCanBegin && !canBegin)) return;
  // Blocks a new pick-up until EndDrag's delayed EnableTool, unless needsCanBegin is off.
  canBegin = false;
  Pulse(false);
  transform()->SetLocalScale(heldScale);
  if (hidesSlotPicture && tray_img) tray_img->SetEnabled(false);
  // A tool may carry a separate part, as the retractor does with its halves; otherwise the tool
  // itself moves and moving_tool is only its big picture.
  if (GameObject* carried = Carried(); carried && carried != gameObject()) {
    carried->SetActive(true);
    HS::ShowImage(carried, true);
  } else if (moving_tool) {
    moving_tool->SetActive(true);
  }
  ShowHints(true);
  canDrag = true;
  OnBegin();
}

void HS_TrayTool::Drag() {
  if (!MayFollow()) return;
  if (GameObject* carried = Carried()) carried->transform()->SetPosition(PointerWorldPoint());
}

void HS_TrayTool::EndDrag() {
  if (!MayEndDrag()) return;
  canDrag = false;
  Pulse(true);
  if (GameObject* carried = Carried()) Tween::MoveLocal(carried, returnPosition, 0.25f).Local();
  // The pictures swap just before the 0.25 second flight lands, and the tool can be picked up
  // again as it ends.
  Invoke("ChangeImages", 0.21f);
  Invoke("EnableTool", 0.25f);
  if (!hintsStayShown) ShowHints(false);
  OnEnd();
}

void HS_TrayTool::ChangeImages() {
  if (tray_img) tray_img->SetEnabled(true);
  GameObject* carried = Carried();
  if (carried && carried != gameObject()) HS::ShowImage(carried, false);
  else if (moving_tool) moving_tool->SetActive(false);
  if (hasRestScale) transform()->SetLocalScale(restScale);
  OnChangeImages();
}

void HS_TrayTool::EnableTool() { canBegin = true; }

void HS_TrayTool::Pop() {
  if (_manager) _manager->StartCoroutine(_manager->Pop(gameObject()));
}

void HS_TrayTool::BackToSlot() {
  if (!bottom_tray) return;
  transform()->SetParent(bottom_tray->transform(), true);
  // The slot's first child is its tool (the director looks for it there), even
  // when the enabling sparkle was put into the slot meanwhile.
  transform()->SetAsFirstSibling();
}

// The target must not be null. The new parent is set with the place on screen kept, so the slide
// starts where the tool is now; at is in the target's own coordinates.
void HS_TrayTool::DockOn(GameObject* target, Vec3 at, float seconds) {
  gameObject()->SetTag("Untagged");
  HS::EnableCollider(gameObject(), false);
  transform()->SetParent(target->transform(), true);
  Tween::MoveLocal(gameObject(), at, seconds).Local();
}

void HS_TrayTool::EnableSlot(int slot) {
  if (_manager) _manager->EnableTool(slot);
}

void HS_TrayTool::Sparkle(GameObject* on, Vec3 at) {
  if (_manager) _manager->PlayFinishParticles(on, at.x, at.y, at.z);
}
