/*
 * Plays the antiseptic step as one timed chain that needs no more input once the bottle touches
 * the wound. The trigger parents the bottle to the wound and tips it, BottleAnimation pours, and
 * BottleGoBack clears up, returns the bottle and opens the bandage step. The cap is a separate
 * picture, so it is shown, moved and hidden alongside the bottle.
 */
#include "character_surgery/open_heart/hs_medicine.h"

#include "character_surgery/open_heart/hs_common.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

VT_REGISTER(HS_Medicine)

void HS_Medicine::Reflect(Reflector<HS_Medicine>& r) {
  r.Field("bottle", &HS_Medicine::bottle)
      .Field("cap", &HS_Medicine::cap)
      .Field("medicine", &HS_Medicine::medicine)
      .Field("medicine_coll", &HS_Medicine::medicine_coll)
      .Field("bandage_collider", &HS_Medicine::bandage_collider)
      .Routine("BottleAnimation", &HS_Medicine::BottleAnimation)
      .Routine("BottleGoBack", &HS_Medicine::BottleGoBack);
}

void HS_Medicine::Start() {
  HS_TrayTool::Start();
  if (!bottle) bottle = moving_tool;
  // Starts fully transparent, so that the pour can fade it in from 0 to 1.
  if (medicine) {
    Color c = medicine->color;
    c.a = 0;
    medicine->color = c;
  }
}

void HS_Medicine::OnBegin() {
  HS::ShowImage(bottle, true);
  HS::ShowImage(cap, true);
  if (cap) {
    // Puts the cap back on the bottle's neck first, so each pick-up slides it off from the same
    // place, wherever the last move left it.
    if (auto* rect = dynamic_cast<RectTransform*>(cap->transform())) rect->SetAnchoredPosition({-8, 141});
    Tween::MoveLocal(cap, {200, -50, 0}, 0.3f).Ease(Ease::Linear);
  }
  transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
}

void HS_Medicine::CapOn(Vec3 at) {
  if (!cap) return;
  Tween::RotateLocalZ(cap, 0, 0.25f).Ease(Ease::InOutSine);
  Tween::MoveLocal(cap, at, 0.25f).Ease(Ease::Linear);
}

void HS_Medicine::OnEnd() { CapOn({0, 265, 0}); }

void HS_Medicine::OnChangeImages() {
  HS::ShowImage(bottle, false);
  HS::ShowImage(cap, false);
}

void HS_Medicine::OnTriggerEnter2D(GameObject* other) {
  if (!Usable() || !other || other->name() != "MedicineCollider" || Tween::IsTweening(gameObject())) return;
  // Collider and tag go off before the pour, so the same touch cannot start it twice.
  HS::EnableCollider(other, false);
  gameObject()->SetTag("Untagged");
  transform()->SetParent(other->transform(), true);
  // Set after the parent changes, because an anchored position is relative to the parent.
  if (auto* rect = dynamic_cast<RectTransform*>(transform())) rect->SetAnchoredPosition({110, -100});
  Tween::RotateLocalZ(gameObject(), 40, 0.5f).Ease(Ease::Linear);
  HS::ShowImage(HS::Child(other, 1), false);
  medicine_coll = other;
  StartCoroutine(BottleAnimation());
}

Routine HS_Medicine::BottleAnimation() {
  // Waits out the 0.5 s tilt, so nothing pours from an upright bottle.
  co_await WaitForSeconds(0.5f);
  HS::Cue([](SoundController& sc) { sc.PlayPyodineSound(); });
  if (medicine) {
    medicine->SetEnabled(true);
    Tween::Alpha(medicine->gameObject(), 1, 1.2f);
  }
  if (GameObject* drip = HS::Child(bottle, 0)) {
    drip->SetActive(true);
    if (auto* ps = drip->GetComponent<ParticleSystem>()) ps->Play();
  }
  co_await WaitForSeconds(0.2f);
  Tween::MoveLocal(gameObject(), {80, 260, 0}, 0.5f).Ease(Ease::Linear);
  StartCoroutine(BottleGoBack());
}

Routine HS_Medicine::BottleGoBack() {
  // The fade-in takes 1.2 s and this point comes 0.2 + 1.5 = 1.7 s after it began, so the fade-out
  // below starts from full colour.
  co_await WaitForSeconds(1.5f);
  Sparkle(medicine_coll, {0, 55, -10});
  if (medicine) Tween::Alpha(medicine->gameObject(), 0, 3.5f).IgnoreTimeScale();
  BackToSlot();
  CapOn({16, 94, 0});
  Tween::MoveLocal(gameObject(), returnPosition, 0.25f).Ease(Ease::Linear);
  Tween::RotateLocalZ(gameObject(), 0, 0.25f).Ease(Ease::Linear);
  EnableSlot(13);
  if (bandage_collider) bandage_collider->SetActive(true);
  // Bottle and cap are hidden after 0.25 s, just as their moves home end.
  Invoke("ChangeImages", 0.25f);
}
