/*
 * Handles the diseased heart at both ends of its carrying: a press hides the marks on it, and
 * touching the tray lays it down and invokes onLaid. Laying it switches both boxes off and untags
 * the heart, so it happens once.
 */
#include "procedure/transplant/transplant_heart.h"

#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "shell/my_constants.h"

VT_REGISTER(TransplantHeart)

void TransplantHeart::Reflect(Reflector<TransplantHeart>& r) {
  r.Field("badHeartParent", &TransplantHeart::badHeartParent)
      .Field("onLaid", &TransplantHeart::onLaid);
}

void TransplantHeart::OnMouseDown() {
  if (!MyConstants::IS_GAME_RUNNING) return;
  // The marks on the heart have done their job once it is held.
  for (int i = 0; i < transform()->childCount(); ++i) {
    // A mark is the first child of one of the heart's children. Just its sprite is switched off,
    // and children with nothing under them are passed over.
    Transform* child = transform()->GetChild(i);
    if (child->childCount() == 0) continue;
    if (auto* sprite = child->GetChild(0)->gameObject()->GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
  }
}

void TransplantHeart::OnTriggerEnter2D(GameObject* other) {
  if (!MyConstants::IS_GAME_RUNNING || CompareTag("Untagged") || !other || other->name() != "tray" ||
      Tween::IsTweening(gameObject()))
    return;
  if (auto* box = other->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  gameObject()->SetTag("Untagged");

  // Done before the tweens, because their targets are local: the heart ends 0.15 above the origin
  // of badHeartParent.
  if (badHeartParent) transform()->SetParent(badHeartParent->transform(), true);
  Tween::MoveLocal(gameObject(), {0, 0.15f, 0}, 0.4f).Ease(Ease::Linear);
  Tween::Scale(gameObject(), {0.5f, 0.5f, 0.5f}, 0.4f).Ease(Ease::Linear);
  Tween::RotateLocalZ(gameObject(), -88, 0.4f).Ease(Ease::Linear);
  // The heart is still on its way here; its tweens take another 0.4 s.
  onLaid.Invoke();
}
