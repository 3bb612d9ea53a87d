/*
 * Lets the rib cage be dragged and settles it at one of two places, told apart by the name of the
 * object it touches. Its tag is the switch for everything: while Untagged it ignores drags and
 * touches. On the hand tray it shrinks and is hidden later, and in the chest it takes its full
 * size again; either way the tray goes back and the next tool is enabled.
 */
#include "character_surgery/open_heart/hs_skeleton.h"

#include "character_surgery/open_heart/hs_common.h"
#include "surgery/pointer_stroke.h"
#include "character_surgery/open_heart/hs_handtray.h"
#include "character_surgery/open_heart/hs_tools.h"
#include "platform/tween/tween.h"

VT_REGISTER(HS_Skeleton)

void HS_Skeleton::Reflect(Reflector<HS_Skeleton>& r) {
  r.Field("plier_colliders", &HS_Skeleton::plier_colliders)
      .Field("returnPosition", &HS_Skeleton::returnPosition)
      .Field("returnRotation", &HS_Skeleton::returnRotation)
      .Field("canMove", &HS_Skeleton::canMove)
      .Method("Hide", &HS_Skeleton::Hide);
}

void HS_Skeleton::Start() { _tray = FindObjectOfType<HS_Handtray>(true); }

void HS_Skeleton::OnBeginDrag(const PointerEventData&) {
  if (!Usable()) return;
  // The pose is saved before the turn to 0 starts, so a drop on nothing can undo both the move and
  // the turn.
  returnPosition = transform()->localPosition();
  returnRotation = transform()->localEulerAngles().z;
  Tween::RotateLocalZ(gameObject(), 0, 0.25f);
  canMove = true;
}

void HS_Skeleton::OnDrag(const PointerEventData&) {
  if (Usable() && canMove) transform()->SetPosition(PointerWorldPoint());
}

void HS_Skeleton::OnEndDrag(const PointerEventData&) {
  // After a landing the tag is already gone, so letting go does not pull the rib cage away from
  // its new place.
  if (!Usable()) return;
  canMove = false;
  Tween::RotateLocalZ(gameObject(), returnRotation, 0.25f);
  Tween::MoveLocal(gameObject(), returnPosition, 0.25f);
}

void HS_Skeleton::OnTriggerEnter2D(GameObject* other) {
  if (!Usable() || !other) return;
  HS_Tools* tools = HS::Director();
  if (other->name() == "Handtray") {
    // Tag, canMove and collider go off first, so the drag still in progress cannot fight the
    // tweens below. The rib cage stays fixed until it is tagged again.
    gameObject()->SetTag("Untagged");
    canMove = false;
    HS::EnableCollider(gameObject(), false);
    transform()->SetParent(other->transform(), true);
    Tween::Scale(gameObject(), {0.75f, 0.75f, 0.75f}, 0.6f);
    Tween::MoveLocal(gameObject(), {-45, 164, 0}, 0.6f);
    Tween::RotateLocalZ(gameObject(), 295, 0.6f);
    if (_tray) _tray->StartCoroutine(_tray->TrayBack(0.7f));
    if (tools) tools->EnableTool(5);
    // The landing takes 0.6 s, so the rib cage lies visible on the tray for over 4 s before it is
    // hidden.
    Invoke("Hide", 5);
    if (plier_colliders) plier_colliders->SetActive(false);
    HS::Cue([](SoundController& sc) { sc.PlayMetalSound(); });
  } else if (other->name() == "SkeletonCut") {
    gameObject()->SetTag("Untagged");
    canMove = false;
    // The place in the chest is used up too, unlike the tray, whose collider is left alone above.
    HS::EnableCollider(other, false);
    HS::EnableCollider(gameObject(), false);
    transform()->SetParent(other->transform(), true);
    Tween::Scale(gameObject(), {1, 1, 1}, 0.6f);
    Tween::MoveLocal(gameObject(), {-3, -5, 0}, 0.6f);
    Tween::RotateLocalZ(gameObject(), 0, 0.6f);
    if (_tray) _tray->StartCoroutine(_tray->TrayBack(0.5f));
    if (tools) tools->EnableTool(10);
    // The cut points went off with the rib cage when it was put on the tray, and return with it
    // here.
    if (plier_colliders) plier_colliders->SetActive(true);
  }
}

// Called by name through Invoke, so the string there must change if this is renamed.
void HS_Skeleton::Hide() { gameObject()->SetActive(false); }
