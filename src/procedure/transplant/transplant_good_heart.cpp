#include "procedure/transplant/transplant_good_heart.h"

#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "surgery/pointer_stroke.h"
#include "shell/my_constants.h"

VT_REGISTER(Transplant_GoodHeart)

void Transplant_GoodHeart::Reflect(Reflector<Transplant_GoodHeart>& r) {
  r.Field("returnPos", &Transplant_GoodHeart::returnPos)
      .Field("onPlaced", &Transplant_GoodHeart::onPlaced);
}

bool Transplant_GoodHeart::Movable() const { return MyConstants::IS_GAME_RUNNING && !CompareTag("Untagged"); }

void Transplant_GoodHeart::Start() { returnPos = transform()->localPosition(); }

void Transplant_GoodHeart::OnMouseDown() {
  if (!Movable()) return;
  Tween::Scale(gameObject(), {1, 1, 1}, 0.2f).Ease(Ease::Linear);
  Tween::RotateLocalZ(gameObject(), 0, 0.2f).Ease(Ease::Linear);
}

void Transplant_GoodHeart::OnMouseDrag() {
  if (Movable()) transform()->SetPosition(PointerWorldPoint());
}

void Transplant_GoodHeart::OnMouseUp() {
  if (!Movable()) return;
  // distance / (distance / 0.8): the way back always takes 0.8 s.
  Tween::MoveLocal(gameObject(), returnPos, 0.8f).Ease(Ease::OutBack);
  Tween::Scale(gameObject(), {0.5f, 0.5f, 0.5f}, 0.4f).Ease(Ease::Linear);
  Tween::RotateLocalZ(gameObject(), -88, 0.4f).Ease(Ease::Linear);
}

void Transplant_GoodHeart::OnTriggerEnter2D(GameObject* other) {
  // Neither growing in the hand nor sliding back does the heart land.
  if (!Movable() || !other || other->name() != "GoodHeartCollider" || Tween::IsTweening(gameObject())) return;
  if (auto* box = other->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  gameObject()->SetTag("Untagged");
  transform()->SetParent(other->transform(), true);
  Tween::MoveLocal(gameObject(), {0, 0, 0}, 0.4f).Ease(Ease::Linear);
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->sortingOrder = -91;
  onPlaced.Invoke();
}
