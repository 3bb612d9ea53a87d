/*
 * Makes the rib cuts one at a time and counts them. Each touched cut point switches off its
 * collider, docks the pliers and runs PlierAnimation, which either makes the pliers draggable
 * again or, after the last cut, starts BackRoutine. That routine sends the pliers home, hands the
 * rib cage over for dragging and calls the hand tray.
 */
#include "character_surgery/open_heart/hs_pliers.h"

#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/open_heart/hs_cutting.h"
#include "character_surgery/open_heart/hs_handtray.h"
#include "platform/tween/tween.h"

VT_REGISTER(HS_Pliers)

void HS_Pliers::Reflect(Reflector<HS_Pliers>& r) {
  r.Field("plier1", &HS_Pliers::plier1)
      .Field("plier2", &HS_Pliers::plier2)
      .Field("collision", &HS_Pliers::collision)
      .Field("pColliderParent", &HS_Pliers::pColliderParent)
      .Field("skeleton", &HS_Pliers::skeleton)
      .Routine("PlierAnimation", &HS_Pliers::PlierAnimation);
}

void HS_Pliers::Start() {
  HS_TrayTool::Start();
  _tray = FindObjectOfType<HS_Handtray>(true);
}

void HS_Pliers::OnTriggerEnter2D(GameObject* other) {
  if (!other || !other->CompareTag("PlierColliderTag") || Tween::IsTweening(gameObject())) return;
  // Every cut leaves the tool itself Untagged, so later cuts are let in by the tag on the carried
  // picture.
  if (!Usable() && !CarriedTagged()) return;
  ++collision;
  gameObject()->SetTag("Untagged");
  if (moving_tool) moving_tool->SetTag("Untagged");
  HS::EnableCollider(other, false);
  DockOn(other, {0, -100, 0}, 0.1f);
  HS::ShowImage(HS::Child(other, 1), false);
  StartCoroutine(PlierAnimation(other));
}

// Stops the jaws at once when the pliers leave a cut point. PlierAnimation is not stopped by this
// and still finishes the cut.
void HS_Pliers::OnTriggerExit2D(GameObject* other) {
  if (other && other->CompareTag("PlierColliderTag")) RemoveJawTweens();
}

void HS_Pliers::RemoveJawTweens() { HS::StopSnipping(tween1, tween2); }

Routine HS_Pliers::PlierAnimation(GameObject* point) {
  // Longer than the 0.1 s docking move, so the jaws start snipping in place.
  co_await WaitForSeconds(0.3f);
  point->transform()->SetAsLastSibling();
  HS::Cue([](SoundController& sc) { sc.PlayPlierCutSound(); });
  HS::StartSnipping(plier1, plier2, 17, tween1, tween2);
  if (GameObject* mark = HS::Child(point, 0)) {
    mark->SetActive(true);
    HS::ShowImage(mark, true);
  }
  co_await WaitForSeconds(0.4f);
  HS::Cue([](SoundController& sc) { sc.PlayPlierCutSound(); });
  co_await WaitForSeconds(0.4f);
  RemoveJawTweens();
  // The cut was counted on touch, so the eleventh point already finds 11 here, after its own
  // snipping is over.
  if (collision >= 11) {
    pColliderParent = point->parent();
    Sparkle(pColliderParent, {0, -100, -10});
    gameObject()->SetTag("Untagged");
    if (moving_tool) moving_tool->SetTag("Untagged");
    StartCoroutine(BackRoutine());
    co_return;
  }
  // Reached only between cuts; the last one returns above and leaves the pliers untagged.
  if (moving_tool) moving_tool->SetTag("MovingToolsTag");
  HS::EnableCollider(gameObject(), true);
}

Routine HS_Pliers::BackRoutine() {
  co_await WaitForSeconds(0.5f);
  BackToSlot();
  Tween::MoveLocal(gameObject(), returnPosition, 0.25f);
  Invoke("ChangeImages", 0.25f);
  if (skeleton) {
    // HS_Skeleton ignores drags while it is Untagged, so this tag is what lets the rib cage be
    // carried.
    skeleton->SetTag("MoveToolTag");
    if (pColliderParent) skeleton->transform()->SetParent(pColliderParent->transform(), true);
  }
  if (_tray) _tray->StartCoroutine(_tray->BringTray(0.25f));
}
