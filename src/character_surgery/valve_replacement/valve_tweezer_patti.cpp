/*
 * Takes the old valve out and puts the new one in, each step set off by a trigger contact. The
 * tweezers keep their progress in their tag: "Move" while empty, "Respawn" while carrying the
 * valve and "Untagged" once laid in the side tray. Laying them down enables tool 4, and seating
 * the new valve enables tool 5, the needle's holder.
 */
#include "character_surgery/valve_replacement/valve_tweezer_patti.h"

#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/valve_replacement/valve_tools.h"
#include "platform/assets/resources.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/image.h"

VT_REGISTER(VALVE_Tweezer)
VT_REGISTER(VALVE_Patti)

// --- tweezers ---------------------------------------------------------------------

void VALVE_Tweezer::Reflect(Reflector<VALVE_Tweezer>& r) {
  r.Field("tweezerLoc", &VALVE_Tweezer::tweezerLoc)
      .Field("sideTray", &VALVE_Tweezer::sideTray)
      .Field("emptyValve", &VALVE_Tweezer::emptyValve)
      .Field("tweezer_Collider", &VALVE_Tweezer::tweezer_Collider)
      .Routine("IntoSideTray", &VALVE_Tweezer::IntoSideTray);
}

void VALVE_Tweezer::OnBeginDrag(const PointerEventData&) {
  // Picked up again while carrying the valve: it simply goes on following.
  if (Carrying()) {
    canDrag = true;
    return;
  }
  BeginDrag();
}

void VALVE_Tweezer::OnEndDrag(const PointerEventData&) {
  // The base release is skipped while carrying, so the tweezers are not sent through the ordinary
  // end of a drag.
  if (Carrying()) {
    // It waits beside the valve, still holding it, for the next drag.
    Tween::MoveLocal(gameObject(), {500, 400, 0}, 0.25f).Local();
    return;
  }
  EndDrag();
}

void VALVE_Tweezer::OnTriggerEnter2D(GameObject* other) {
  // A running tween blocks both contacts, so tweezers sliding back to their waiting place cannot
  // be laid in the tray on the way.
  if (!other || name() != "bottomTweezer" || Tween::IsTweening(gameObject())) return;
  if (other->name() == "tweezerCollider" && CompareTag("Move")) {
    // Changing the tag makes this branch run once and opens the tray branch below.
    gameObject()->SetTag("Respawn");
    HS::EnableCollider(other, false);
    if (Image* hand = HS::ImageOf(moving_tool); hand && !tweezerLoc.empty()) hand->sprite = Resources::LoadSprite(tweezerLoc);
    // The picture of the valve in place sits on the collider's parent; it goes as the tweezers
    // take on the sprite that holds the valve.
    HS::ShowImage(other->parent(), false);
    if (auto* slide = sideTray ? sideTray->GetComponent<TweenPosition>() : nullptr) slide->SetEnabled(true);
    tweezer_Collider = other;
    HS::ShowImage(emptyValve, true);
    HideHint();
  } else if (other->name() == "sideTray" && Carrying()) {
    gameObject()->SetTag("Untagged");
    canDrag = false;
    HS::Cue([](SoundController& sc) { sc.PlayMetalSound(); });
    HS::EnableCollider(gameObject(), false);
    // As a child of the tray the tweezers dock in its local space, and they ride along when it
    // slides out.
    transform()->SetParent(sideTray->transform(), true);
    HS::ShowImage(HS::Child(sideTray, 0), false);
    Tween::MoveLocal(gameObject(), {-56, 92, 0}, 0.2f).Local().Ease(Ease::Linear);
    Tween::RotateLocalZ(gameObject(), 234, 0.2f).Local().Ease(Ease::Linear);
    StartCoroutine(IntoSideTray());
  }
}

Routine VALVE_Tweezer::IntoSideTray() {
  // Docking takes 0.2 s, so the tweezers lie still for about 0.6 s before the tray leaves.
  co_await WaitForSeconds(0.8f);
  if (auto* slide = sideTray ? sideTray->GetComponent<TweenPosition>() : nullptr) slide->PlayReverse();
  if (_valve) _valve->EnableTool(4);
}

// --- new valve -------------------------------------------------------------------

void VALVE_Patti::Reflect(Reflector<VALVE_Patti>& r) {
  r.Field("emptyValve", &VALVE_Patti::emptyValve)
      .Field("attachedClips", &VALVE_Patti::attachedClips)
      .Field("valve", &VALVE_Patti::valve);
}

void VALVE_Patti::OnTriggerEnter2D(GameObject* other) {
  if (!Reaches(other, "damagedValve")) return;
  HS::EnableCollider(moving_tool, false);
  // Without an assigned empty ring the new valve docks on the object it touched. Docking also
  // starts tweens, so a further contact during the slide fails the Reaches test.
  SitOn(emptyValve ? emptyValve : other, {3.1f, 1.6f, 0}, 357);
  valve = other;
  HideHint();
  if (_valve) _valve->EnableTool(5);
  for (GameObject* clamp : attachedClips) HS::ShowImage(clamp, false);
  HS::Cue([](SoundController& sc) { sc.PlayCollisionSound(); });
}
