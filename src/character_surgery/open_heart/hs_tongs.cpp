/*
 * Runs the tongs through three targets, told apart by the name of the collider they enter: the
 * freed heart, the hand tray and the replaced heart. The tool's own tag admits the first and the
 * last, while the tag of moving_tool lets the tongs be dragged to the tray with the heart in their
 * grip. PutHeartOnTray and MassageHeart play out the later two stages, and both send the tongs
 * home through TongBack.
 */
#include "character_surgery/open_heart/hs_tongs.h"

#include "character_surgery/open_heart/heart_animation.h"
#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/open_heart/hs_handtray.h"
#include "character_surgery/open_heart/hs_heart_machine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"

VT_REGISTER(HS_Tongs)

void HS_Tongs::Reflect(Reflector<HS_Tongs>& r) {
  r.Field("tong_inpos", &HS_Tongs::tong_inpos)
      .Field("bad_heart", &HS_Tongs::bad_heart)
      .Field("TongMassgeHeartCollider", &HS_Tongs::TongMassgeHeartCollider)
      .Field("collided", &HS_Tongs::collided)
      .Method("AfterCollision", &HS_Tongs::AfterCollision)
      .Method("TongBack", &HS_Tongs::TongBack)
      .Routine("PutHeartOnTray", &HS_Tongs::PutHeartOnTray);
}

void HS_Tongs::Start() {
  HS_TrayTool::Start();
  _tray = FindObjectOfType<HS_Handtray>(true);
  _heartmachine = FindObjectOfType<HS_HeartMachine>(true);
  _heartani = FindObjectOfType<Heart_Animation>(true);
}

// The closed tongs show instead of the open ones.
void HS_Tongs::Closed(bool closed) {
  HS::ShowImage(tong_inpos, closed);
  HS::ShowImage(moving_tool, !closed);
}

void HS_Tongs::OnTriggerEnter2D(GameObject* other) {
  if (!other) return;
  if (other->name() == "TongCollider" && Usable()) {
    collided = true;
    // With its own tag gone EndDrag does nothing, so letting go with the heart gripped doesn't
    // send the tongs home.
    gameObject()->SetTag("Untagged");
    HS::EnableCollider(other, false);
    Closed(true);
    transform()->SetParent(other->transform(), true);
    transform()->SetLocalScale({-1, 1, 1});
    Tween::RotateLocalZ(gameObject(), 255, 0.2f).Ease(Ease::Linear);
    Tween::MoveLocal(gameObject(), {-93, 66, 0}, 0.2f);
    Invoke("AfterCollision", 0.25f);
    if (_tray) _tray->StartCoroutine(_tray->BringTray(0.5f));
    ShowHints(false);
  } else if (other->name() == "Handtray" && collided && CarriedTagged()) {
    // Neither tag is set now, so the tongs stop following the finger and a second touch of the
    // tray has no effect.
    moving_tool->SetTag("Untagged");
    HS::EnableCollider(other, false);
    transform()->SetParent(other->transform(), true);
    HS::Cue([](SoundController& sc) { sc.PlayMetalSound(); });
    StartCoroutine(PutHeartOnTray());
  } else if (other->name() == "TongMassageCollider" && Usable()) {
    gameObject()->SetTag("Untagged");
    HS::EnableCollider(other, false);
    transform()->SetParent(other->transform(), true);
    Closed(true);
    Tween::RotateLocalZ(gameObject(), 260, 0.2f).Ease(Ease::Linear);
    Tween::MoveLocal(gameObject(), {-102, 97, 0}, 0.2f).Ease(Ease::Linear);
    StartCoroutine(MassageHeart(other));
    ShowHints(false);
  }
}

void HS_Tongs::AfterCollision() {
  if (bad_heart) {
    bad_heart->transform()->SetParent(transform(), true);
    bad_heart->transform()->SetLocalScale({1, -1, 1});
    bad_heart->transform()->SetLocalEulerAngles({0, 0, 75});
    // As the first sibling the heart is drawn beneath the tongs. moving_tool was settled in Start,
    // so the new first child doesn't replace it.
    bad_heart->transform()->SetAsFirstSibling();
  }
  // From here MayFollow holds through CarriedTagged, although the tool itself is still untagged.
  if (moving_tool) moving_tool->SetTag("MoveToolTag");
}

Routine HS_Tongs::PutHeartOnTray() {
  co_await WaitForSeconds(0.1f);
  Tween::RotateLocalZ(gameObject(), 340, 0.5f);
  Tween::MoveLocal(gameObject(), {-120, 30, 0}, 0.5f);
  Tween::Scale(gameObject(), {-0.7f, 0.7f, 0.7f}, 0.5f);
  // Just outlasts the 0.5 second moves, so the heart is let go where the tongs come to rest.
  co_await WaitForSeconds(0.51f);
  if (bad_heart) {
    // The tongs' parent is the hand tray at this point. The heart must change over before
    // TongBack, which puts the tongs back under their slot.
    bad_heart->transform()->SetParent(transform()->parent(), true);
    bad_heart->transform()->SetAsFirstSibling();
    bad_heart->transform()->SetLocalPosition({-100, 105, 0});
    bad_heart->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
    bad_heart->transform()->SetLocalEulerAngles({0, 0, 83});
  }
  TongBack();
  if (_tray) _tray->StartCoroutine(_tray->TrayBack(0.3f));
  if (_heartmachine) _heartmachine->StartCoroutine(_heartmachine->BringMachine(1));
  co_await WaitForSeconds(5);
  HS::EnableCollider(TongMassgeHeartCollider, true);
}

void HS_Tongs::TongBack() {
  // The slot has to be the parent before the flight, since returnPosition is measured there.
  BackToSlot();
  Closed(false);
  Tween::MoveLocal(gameObject(), returnPosition, 0.3f);
  Tween::RotateLocalZ(gameObject(), 0, 0.3f);
  if (moving_tool) {
    Tween::MoveLocal(moving_tool, {0, 0, 0}, 0.3f);
    Tween::RotateLocalZ(moving_tool, 0, 0.3f);
  }
  Invoke("ChangeImages", 0.31f);
}

Routine HS_Tongs::MassageHeart(GameObject* target) {
  TweenScale* squeeze = tong_inpos ? tong_inpos->GetComponent<TweenScale>() : nullptr;
  if (squeeze) squeeze->SetEnabled(true);
  // The squeeze runs for 3 seconds, then the heart beats for 2 more before the tongs leave.
  co_await WaitForSeconds(3);
  if (_heartani) _heartani->StartHeartBeat();
  HS::Cue([](SoundController& sc) { sc.PlayHeartBeat(); });
  if (squeeze) squeeze->SetEnabled(false);
  co_await WaitForSeconds(2);
  Sparkle(target, {0, 0, -10});
  TongBack();
  EnableSlot(5);
}
