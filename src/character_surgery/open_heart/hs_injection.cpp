/*
 * Works in two phases, a dock and a tap. Docking tilts the syringe and tags the carried picture,
 * and the tap pushes the plunger, clears that tag and starts the return to the slot.
 */
#include "character_surgery/open_heart/hs_injection.h"

#include "character_surgery/open_heart/hs_common.h"
#include "platform/tween/tween.h"

VT_REGISTER(HS_Injection)

void HS_Injection::Reflect(Reflector<HS_Injection>& r) {
  r.Field("piston", &HS_Injection::piston)
      .Field("injection_collider", &HS_Injection::injection_collider)
      .Method("InjectionClick", &HS_Injection::InjectionClick);
}

void HS_Injection::OnTriggerEnter2D(GameObject* other) {
  // Contacts made while a tween is still moving the syringe are ignored.
  if (!Usable() || !other || other->name() != "InjectionCollider" || Tween::IsTweening(gameObject())) return;
  DockOn(other, {98, -107, 0}, 0.1f);
  Tween::RotateLocalZ(gameObject(), 30, 0.1f);
  ShowHints(false);
  injection_collider = other;
  HS::Cue([](SoundController& sc) { sc.PlayCollisionSound(); });
  if (moving_tool) moving_tool->SetTag("MoveToolTag");
}

void HS_Injection::OnPointerClick(const PointerEventData& e) {
  // The lift that ends a drag is no tap.
  if (!e.dragging) InjectionClick();
}

void HS_Injection::InjectionClick() {
  if (!CarriedTagged()) return;
  if (piston) Tween::MoveLocal(piston, {0, -47, 0}, 1);
  HS::Cue([](SoundController& sc) { sc.PlayInjectionInsertSound(); });
  moving_tool->SetTag("Untagged");
  StartCoroutine(BackRoutine());
}

Routine HS_Injection::BackRoutine() {
  Sparkle(injection_collider, {0, 0, -10});
  // Matches the one-second plunger move started by the tap, so the syringe leaves once the plunger
  // is down.
  co_await WaitForSeconds(1);
  BackToSlot();
  Tween::MoveLocal(gameObject(), returnPosition, 0.25f).Ease(Ease::Linear);
  Tween::RotateLocalZ(gameObject(), 0, 0.25f).Ease(Ease::Linear);
  // Fires just after the 0.25 s flight, while slot 1 is enabled without waiting for it.
  Invoke("ChangeImages", 0.26f);
  EnableSlot(1);
}
