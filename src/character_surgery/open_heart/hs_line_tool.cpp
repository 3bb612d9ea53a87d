/*
 * Moves the two pen-like tools along the incision. A trigger hit docks the tool and tags its
 * carried picture; after that OnDrag runs the common Drag and then the tool's own LineDrag, which
 * asks StepDown whether the pointer went lower. A full fill takes the tag away and starts
 * BackRoutine, which sends the tool home and enables the next slot. Both tools keep their docking
 * place and last pointer in the base class.
 */
#include "character_surgery/open_heart/hs_line_tool.h"

#include <algorithm>

#include "character_surgery/open_heart/hs_common.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

VT_REGISTER(HS_LineTool)
VT_REGISTER(HS_Marker)
VT_REGISTER(HS_Knife)

void HS_LineTool::OnDrag(const PointerEventData&) {
  Drag();
  LineDrag();
}

void HS_LineTool::DockAt(GameObject* on, Vec3 at) {
  DockOn(on, at, 0.1f);
  target = on;
  if (moving_tool) moving_tool->SetTag("MoveToolTag");
  HS::Cue([](SoundController& sc) { sc.PlayCollisionSound(); });
}

// Only the direction counts, not the distance: a drop of 2 pixels and one of 40 both move the tool
// 3.5 units. LastPosition is updated even when the answer is false, so after an upward move the
// next drop is measured from the higher point.
bool HS_LineTool::StepDown() {
  const Vec3 pointer = Input::mousePosition();
  const bool lower = pointer.y < LastPosition.y;
  LastPosition = {pointer.x, pointer.y};
  if (!lower) return false;
  Vec3 p = transform()->localPosition();
  transform()->SetLocalPosition({p.x, p.y - 3.5f, 0});
  return true;
}

// --- marker -------------------------------------------------------------------

void HS_Marker::Reflect(Reflector<HS_Marker>& r) {
  r.Field("markerline_img", &HS_Marker::markerline_img)
      .Field("marker_collder", &HS_Marker::target)
      .Field("LastPosition", &HS_Marker::LastPosition)
      .Method("Marker_Drag", &HS_Marker::Marker_Drag);
}

void HS_Marker::OnTriggerEnter2D(GameObject* other) {
  // A tool that is still being tweened, such as one on its way home, does not dock.
  if (!Usable() || !other || other->name() != "MarkerCollider" || Tween::IsTweening(gameObject())) return;
  ShowHints(false);
  DockAt(other, {60, -92, 0});
  Tween::RotateLocalZ(gameObject(), 30, 0.1f);
}

void HS_Marker::LineDrag() {
  // StepDown stands last because it moves the tool: without the tag, or with a full line, it is
  // not called and the tool stays put.
  if (CarriedTagged() && markerline_img && markerline_img->fillAmount < 1 && StepDown()) {
    // From an empty fill this takes 143 steps: 142 give 0.994 and the next is capped at 1. The
    // tool has then gone down 143 * 3.5 = 500.5 units.
    markerline_img->fillAmount = std::min(1.0f, markerline_img->fillAmount + 0.007f);
    if (markerline_img->fillAmount >= 1) {
      moving_tool->SetTag("Untagged");
      StartCoroutine(BackRoutine());
      Pop();
      Sparkle(target, {0, -250, -10});
    }
    return;
  }
  // Keeps following the pointer while nothing is drawn, so the first step after docking is
  // measured from the previous drag event and not from an old position.
  const Vec3 pointer = Input::mousePosition();
  LastPosition = {pointer.x, pointer.y};
}

Routine HS_Marker::BackRoutine() {
  co_await WaitForSeconds(1);
  BackToSlot();
  Tween::MoveLocal(gameObject(), returnPosition, 0.25f).Ease(Ease::Linear);
  Tween::RotateLocalZ(gameObject(), 0, 0.25f).Ease(Ease::Linear);
  // Timed to the 0.25 s moves above, so the pictures change as the marker arrives.
  Invoke("ChangeImages", 0.25f);
  EnableSlot(2);
}

// --- knife --------------------------------------------------------------------

void HS_Knife::Reflect(Reflector<HS_Knife>& r) {
  r.Field("blood_image", &HS_Knife::blood_image)
      .Field("cut_image", &HS_Knife::cut_image)
      .Field("knife_collider", &HS_Knife::target)
      .Field("LastPosition", &HS_Knife::LastPosition)
      .Method("KnifeDrag", &HS_Knife::KnifeDrag);
}

void HS_Knife::OnTriggerEnter2D(GameObject* other) {
  if (!Usable() || !other || other->name() != "KnifeCollider" || Tween::IsTweening(gameObject())) return;
  ShowHints(false);
  DockAt(other, {44, -30, 0});
  if (blood_image) blood_image->SetEnabled(true);
  if (cut_image) cut_image->SetEnabled(true);
}

void HS_Knife::LineDrag() {
  if (blood_image) blood_image->SetEnabled(true);
  if (CarriedTagged() && blood_image && blood_image->fillAmount < 1 && StepDown()) {
    blood_image->fillAmount = std::min(1.0f, blood_image->fillAmount + 0.0061f);
    // The blood fill decides when the cut is done. From empty it needs 164 steps of 0.0061, and by
    // then the cut picture stands at about 0.90.
    if (cut_image) cut_image->fillAmount = std::min(1.0f, cut_image->fillAmount + 0.0055f);
    if (blood_image->fillAmount >= 1) {
      gameObject()->SetTag("Untagged");
      moving_tool->SetTag("Untagged");
      Sparkle(target, {0, -250, -10});
      Pop();
      StartCoroutine(BackRoutine());
    }
    return;
  }
  const Vec3 pointer = Input::mousePosition();
  LastPosition = {pointer.x, pointer.y};
}

Routine HS_Knife::BackRoutine() {
  co_await WaitForSeconds(0.5f);
  BackToSlot();
  Tween::MoveLocal(gameObject(), returnPosition, 0.25f);
  Invoke("ChangeImages", 0.25f);
  EnableSlot(3);
}
