/*
 * Drives the angioplasty close-up from the rod's drop to the closing of the popup. The drop starts
 * OpenRodPopup, which brings in the popup, the rod and the pump in turn. From then on
 * StrechGandagi advances one step per call, with the stent's x scale as the only record of
 * progress. The call that finds the stent fully open sets off CompressGandagi and then CloseAngina
 * through delayed calls.
 */
#include "character_surgery/angioplasty/ang_rod.h"

#include <algorithm>

#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/open_heart/hs_popup_manager.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/button.h"

VT_REGISTER(ANG_rod)

void ANG_rod::Reflect(Reflector<ANG_rod>& r) {
  // CompressGandagi and CloseAngina are also named as strings in the Invoke calls below, so a
  // rename has to change both places.
  r.Field("rodPopup", &ANG_rod::rodPopup)
      .Field("rod", &ANG_rod::rod)
      .Field("pumpObj", &ANG_rod::pumpObj)
      .Field("pumpCover", &ANG_rod::pumpCover)
      .Field("jaali", &ANG_rod::jaali)
      .Field("baloon", &ANG_rod::baloon)
      .Field("charbi1", &ANG_rod::charbi1)
      .Field("charbi2", &ANG_rod::charbi2)
      .Field("canMove", &ANG_rod::canMove)
      .Field("rod_collider", &ANG_rod::rod_collider)
      .Field("balloonRestScale", &ANG_rod::balloonRestScale)
      .Field("stentRestScale", &ANG_rod::stentRestScale)
      .Field("bloodParticle", &ANG_rod::bloodParticle)
      .Field("okButton", &ANG_rod::okButton)
      .Field("pump", &ANG_rod::pump)
      .Field("donePopup", &ANG_rod::donePopup)
      .Field("gift", &ANG_rod::gift)
      .Method("StrechGandagi", &ANG_rod::StrechGandagi)
      .Method("CompressGandagi", &ANG_rod::CompressGandagi)
      .Method("MoveBackRod", &ANG_rod::MoveBackRod)
      .Method("DoneClick", &ANG_rod::DoneClick)
      .Method("CloseAngina", &ANG_rod::CloseAngina)
      .Routine("OpenRodPopup", &ANG_rod::OpenRodPopup);
}

namespace {
// Starts the object's tween of type T by enabling it; a null object or one without such a tween is
// passed over.
template <class T>
void Play(GameObject* object) {
  if (auto* tween = object ? object->GetComponent<T>() : nullptr) tween->SetEnabled(true);
}
}  // namespace

void ANG_rod::OnTriggerEnter2D(GameObject* other) {
  if (!other || other->name() != "RodCollider" || !Usable()) return;
  // Must come before the move, whose coordinates are local to the new parent.
  Arrive(other);
  Tween::MoveLocal(gameObject(), {4, -77, 0}, 0.2f).Local().Ease(Ease::Linear);
  rod_collider = other;
  HS::Cue([](SoundController& sc) { sc.PlayCollisionSound(); });
  StartCoroutine(OpenRodPopup());
}

// Counted from the drop, the popup opens at 0.5 seconds, the rod starts at 1.5 and the pump at
// 3.5.
Routine ANG_rod::OpenRodPopup() {
  co_await WaitForSeconds(0.5f);
  if (rodPopup) rodPopup->SetActive(true);
  Play<TweenScale>(rodPopup);
  HS::Cue([](SoundController& sc) { sc.PlayPopupWooshSound(); });
  co_await WaitForSeconds(1);
  Play<TweenPosition>(rod);
  co_await WaitForSeconds(2);
  Play<TweenPosition>(pumpObj);
}

void ANG_rod::StrechGandagi() {
  if (!jaali) return;
  const Vec3 stent = jaali->transform()->localScale();
  // From an x of 0.75, three presses lead to 0.85, 0.95 and 1.05, and the fourth takes the closing
  // branch. The stent can therefore end slightly wider than 1.
  if (stent.x < 1) {
    jaali->transform()->SetLocalScale({stent.x + 0.1f, stent.y, stent.z});
    if (baloon) {
      const Vec3 b = baloon->transform()->localScale();
      baloon->transform()->SetLocalScale({b.x + 0.1f, b.y, b.z});
    }
    HS::Cue([](SoundController& sc) { sc.ClickBP(); });
    for (GameObject* fat : {charbi1, charbi2}) {
      if (!fat) continue;
      const Vec3 f = fat->transform()->localScale();
      // The clamp lets a deposit of height 0.05 end flat at 0; a negative scale would turn it over
      // and make it grow again.
      if (f.y > 0) fat->transform()->SetLocalScale({f.x, std::max(0.0f, f.y - 0.1f), f.z});
    }
    return;
  }
  // The stent is fully open: this press ends the pumping.
  if (Button* button = pumpCover ? pumpCover->GetComponent<Button>() : nullptr) button->SetInteractable(false);
  // The slide takes 0.7 seconds, so the pump is out before CompressGandagi scales it to zero at 1
  // second.
  if (pumpObj) Tween::MoveLocalX(pumpObj, -350, 0.7f).Local().Ease(Ease::InBack);
  Invoke("CompressGandagi", 1);
}

void ANG_rod::CompressGandagi() {
  // Both shrink over the same second to their own rest widths; with the defaults the balloon ends
  // at 0.29, inside the stent's 0.39.
  if (baloon) Tween::Scale(baloon, balloonRestScale, 1).Local().Ease(Ease::Linear);
  if (jaali) Tween::Scale(jaali, stentRestScale, 1).Local().Ease(Ease::Linear);
  if (pumpObj) pumpObj->transform()->SetLocalScale({0, 0, 0});
  // The delay of 1.2 seconds outlasts the one-second shrink, so the rod leaves only after the
  // balloon has settled.
  if (rod) Tween::MoveLocal(rod, {845, -361, 0}, 0.5f).Local().Ease(Ease::Linear).Delay(1.2f);
  Invoke("CloseAngina", 1.5f);
}

void ANG_rod::CloseAngina() {
  // Without a popup manager nothing is closed here.
  if (HS_PopupManager* manager = HS_PopupManager::instance) manager->CloseAngina();
}

void ANG_rod::MoveBackRod() {
  // Runs the slide-in tween backwards, so the rod returns to where that tween began.
  if (auto* slide = rod ? rod->GetComponent<TweenPosition>() : nullptr) slide->PlayReverse();
}
