/*
 * Adds the donor heart's looks and its landing to Draggable. Grabbing and letting go tween its
 * size and angle, and the trigger settles it on its place and invokes onPlaced.
 */
#include "procedure/transplant/transplant_good_heart.h"

#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

VT_REGISTER(Transplant_GoodHeart)

void Transplant_GoodHeart::Reflect(Reflector<Transplant_GoodHeart>& r) {
  r.Field("returnPos", &Transplant_GoodHeart::home).Field("onPlaced", &Transplant_GoodHeart::onPlaced);
}

void Transplant_GoodHeart::OnGrabbed() {
  // While this tween runs the trigger below ignores the place, so the heart cannot land in the
  // first 0.2 s after it is picked up.
  Tween::Scale(gameObject(), {1, 1, 1}, 0.2f).Ease(Ease::Linear);
  Tween::RotateLocalZ(gameObject(), 0, 0.2f).Ease(Ease::Linear);
}

void Transplant_GoodHeart::OnLetGo() {
  Tween::Scale(gameObject(), {0.5f, 0.5f, 0.5f}, 0.4f).Ease(Ease::Linear);
  Tween::RotateLocalZ(gameObject(), -88, 0.4f).Ease(Ease::Linear);
}

void Transplant_GoodHeart::OnTriggerEnter2D(GameObject* other) {
  // Neither growing in the hand nor flying back does the heart land.
  if (!Movable() || !other || other->name() != "GoodHeartCollider" || Tween::IsTweening(gameObject())) return;
  carried = false;
  CancelInvoke("ChangeImages");  // a landing still due from an earlier miss would lift it again
  if (auto* box = other->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  // Both boxes go off and the tag changes, so the placed heart no longer takes presses or triggers
  // through its box.
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  gameObject()->SetTag("Untagged");
  // The place becomes the parent first, so that local zero in the slide below means the centre of
  // the place.
  transform()->SetParent(other->transform(), true);
  Tween::MoveLocal(gameObject(), {0, 0, 0}, 0.4f).Ease(Ease::Linear);
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->sortingOrder = -91;
  // Invoked as the 0.4 s slide begins, not when it ends.
  onPlaced.Invoke();
}
