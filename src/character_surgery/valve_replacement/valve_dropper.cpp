/*
 * Docks the dropper on the valve, lets one drop fall when pressed and returns the tool to its
 * slot. OnTriggerEnter2D sets isReady, PointerDown accepts a single press after that, and Squeeze
 * plays the timed sequence and ends by changing the scene. Around each drag, OnBegin and
 * OnChangeImages keep the slot's picture and pulse in step with whether the dropper is out or in.
 */
#include "character_surgery/valve_replacement/valve_dropper.h"

#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/valve_replacement/valve_tools.h"
#include "platform/assets/resources.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/image.h"

VT_REGISTER(VALVE_Dropper)

void VALVE_Dropper::Reflect(Reflector<VALVE_Dropper>& r) {
  r.Field("dropperTrayImgLoc1", &VALVE_Dropper::dropperTrayImgLoc1)
      .Field("dropperTrayImgLoc2", &VALVE_Dropper::dropperTrayImgLoc2)
      .Field("dropImage", &VALVE_Dropper::dropImage)
      .Field("isReady", &VALVE_Dropper::isReady)
      .Field("isPressed", &VALVE_Dropper::isPressed)
      .Method("PointerDown", &VALVE_Dropper::PointerDown)
      .Routine("Squeeze", &VALVE_Dropper::Squeeze);
}

void VALVE_Dropper::SlotPicture(const std::string& path) {
  // An empty path or a missing slot image leaves the picture as it was.
  if (Image* slot = HS::ImageOf(bottom_tray); slot && !path.empty()) slot->sprite = Resources::LoadSprite(path);
}

void VALVE_Dropper::SlotPulse(bool on) {
  if (auto* pulse = bottom_tray ? bottom_tray->GetComponent<TweenScale>() : nullptr) pulse->SetEnabled(on);
}

void VALVE_Dropper::OnBegin() {
  VALVE_Tool::OnBegin();
  HS::ShowImage(gameObject(), true);
  SlotPicture(dropperTrayImgLoc1);
  SlotPulse(false);
}

void VALVE_Dropper::OnEnd() {
  // Two drags that end within 0.26 s leave one change pending, timed from the later one.
  CancelInvoke("ChangeImages");
  Invoke("ChangeImages", 0.26f);
}

void VALVE_Dropper::OnChangeImages() {
  SlotPicture(dropperTrayImgLoc2);
  SlotPulse(true);
}

void VALVE_Dropper::OnTriggerEnter2D(GameObject* other) {
  if (!other || other->name() != "damagedValve" || !Usable()) return;
  isReady = true;
  HS::EnableCollider(gameObject(), false);
  gameObject()->SetTag("Untagged");
  canDrag = false;
  if (bottom_tray) bottom_tray->SetTag("Untagged");
  Tween::MoveLocal(gameObject(), {155, 200, 0}, 0.2f).Local().Ease(Ease::Linear);
  Tween::RotateLocalZ(gameObject(), 286, 0.2f).Local().Ease(Ease::Linear);
  transform()->SetParent(other->transform(), true);
  HideHint();
}

void VALVE_Dropper::PointerDown(GameObject* image) {
  // A press before docking is ignored, and isPressed is not cleared afterwards, so Squeeze isn't
  // started twice from here.
  if (!isReady || isPressed) return;
  isPressed = true;
  StartCoroutine(Squeeze(image));
}

Routine VALVE_Dropper::Squeeze(GameObject* image) {
  GameObject* drop = HS::Child(image, 0);
  HS::ShowImage(drop, true);
  // Enabling the drop's own TweenPosition makes it fall; the wait below gives it 0.8 s before its
  // picture is hidden.
  if (auto* fall = drop ? drop->GetComponent<TweenPosition>() : nullptr) fall->SetEnabled(true);
  co_await WaitForSeconds(0.8f);
  HS::ShowImage(drop, false);
  Tween::RotateLocalZ(gameObject(), 0, 0.2f).Local().Ease(Ease::Linear);
  HS::Cue([](SoundController& sc) { sc.particlesEffect(); });
  co_await WaitForSeconds(0.5f);
  // Must come before the move: returnPosition is local, and under the valve the same numbers would
  // mean another place.
  BackToSlot();
  Tween::MoveLocal(gameObject(), returnPosition, 0.25f).Local();
  // Just longer than the 0.25 s flight, so the scale and the slot picture change after the dropper
  // has landed.
  co_await WaitForSeconds(0.26f);
  // Its own picture is what the slot shows of it here: it stays, finished, in its slot.
  if (hasRestScale) transform()->SetLocalScale(restScale);
  SlotPicture(dropperTrayImgLoc2);
  if (_valve) _valve->ChangeScene();
}
