/*
 * Animates an incision a step wider on each tap and retires the tap area when the base class
 * reports the last one. The wound and both clips are optional, and each is tweened on its own.
 */
#include "procedure/wound/wound_spread.h"

#include "platform/physics/box_collider2d.h"
#include "platform/tween/tween.h"

VT_REGISTER(WoundSpread)

void WoundSpread::Reflect(Reflector<WoundSpread>& r) {
  r.Field("clip_left", &WoundSpread::clip_left)
      .Field("clip_right", &WoundSpread::clip_right)
      .Field("wound", &WoundSpread::wound)
      .Field("hint", &WoundSpread::hint)
      .Field("click_no", &WoundSpread::tapped)
      .Field("step", &WoundSpread::step);
}

void WoundSpread::OnTapped(int) {
  // With step 0.2, a wound at scale 1 goes to 1.2 while the left clip moves 0.2 to the left and
  // the right clip 0.2 to the right; a negative step reverses all three.
  if (wound) Tween::ScaleX(wound, wound->transform()->localScale().x + step, 0.1f).Ease(Ease::OutBack);
  if (clip_left)
    Tween::MoveLocalX(clip_left, clip_left->transform()->localPosition().x - step, 0.1f).Ease(Ease::Linear);
  if (clip_right)
    Tween::MoveLocalX(clip_right, clip_right->transform()->localPosition().x + step, 0.1f).Ease(Ease::Linear);
}

void WoundSpread::OnDone() {
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (hint) hint->SetActive(false);
}
