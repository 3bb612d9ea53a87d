/*
 * Turns a held drag into a repeating fade. The first drag event of a press schedules RemovePlaque,
 * which lowers the alpha until nothing is left and then runs Finish; a lifted finger, a stopped
 * game and Finish itself all end the repeat through StopFading. isDragging allows one repeat per
 * press, and isDone shuts out further presses and drags once the piece is gone.
 */
#include "procedure/shared/fade_under_finger.h"

#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "procedure/framework/procedure_cues.h"
#include "procedure/shared/piece_count.h"
#include "surgery/pointer_stroke.h"
#include "shell/my_constants.h"

VT_REGISTER(FadeUnderFinger)

void FadeUnderFinger::Reflect(Reflector<FadeUnderFinger>& r) {
  r.Field("step", &FadeUnderFinger::step)
      .Field("interval", &FadeUnderFinger::interval)
      .Field("cue", &FadeUnderFinger::cue)
      .Field("hideHintWhileHeld", &FadeUnderFinger::hideHintWhileHeld)
      .Field("hint", &FadeUnderFinger::hint)
      .Field("counter", &FadeUnderFinger::counter)
      .Field("whileFading", &FadeUnderFinger::whileFading)
      .Field("heldLook", &FadeUnderFinger::heldLook)
      .Field("onDone", &FadeUnderFinger::onDone)
      .Field("isDragging", &FadeUnderFinger::isDragging)
      .Field("isDone", &FadeUnderFinger::isDone)
      .Method("RemovePlaque", &FadeUnderFinger::RemovePlaque);
}

void FadeUnderFinger::Start() {
  obj = GetComponent<SpriteRenderer>();
  // The fade works on this copy from here on, so a colour set on the sprite by other code is
  // overwritten at the next step.
  if (obj) obj_color = obj->GetColor();
  if (!hint && transform()->childCount() > 0) hint = transform()->GetChild(0)->gameObject();
}

void FadeUnderFinger::ShowHint(bool on) {
  if (hint && !hint->destroyed()) hint->SetActive(on);
}

void FadeUnderFinger::OnMouseDown() {
  if (!MyConstants::IS_GAME_RUNNING || isDone) return;
  if (laser()) ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayLaserSound(); });
  if (hideHintWhileHeld) ShowHint(false);
}

void FadeUnderFinger::OnMouseDrag() {
  if (!MyConstants::IS_GAME_RUNNING || isDone) return;
  if (!laser()) ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayCottonRub(); });
  if (heldLook) {
    const Vec3 finger = PointerWorldPoint();
    heldLook->transform()->SetPosition({finger.x, finger.y, 0});
  }
  // Drag events keep coming while the finger moves; without this guard each would schedule another
  // repeat and the piece would fade too fast.
  if (isDragging) return;
  isDragging = true;
  if (whileFading) whileFading->SetActive(true);
  if (heldLook) heldLook->SetActive(true);
  InvokeRepeating("RemovePlaque", interval, interval);
}

void FadeUnderFinger::OnMouseUp() {
  // Lifting the finger always ends the fading and the hum, even once the
  // game has stopped: nothing may go on burning under a closed result.
  StopFading();
  if (hideHintWhileHeld && !isDone && MyConstants::IS_GAME_RUNNING) ShowHint(true);
}

void FadeUnderFinger::StopFading() {
  CancelInvoke("RemovePlaque");
  if (laser()) ProcedureCues::Play([](SoundController_Amb& sc) { sc.StopLaserSound(); });
  for (GameObject* shown : {whileFading, heldLook})
    if (shown && !shown->destroyed()) shown->SetActive(false);
  isDragging = false;
}

void FadeUnderFinger::RemovePlaque() {
  if (isDone) return;
  if (!MyConstants::IS_GAME_RUNNING) {
    StopFading();
    return;
  }
  if (obj_color.a > 0) {
    // An alpha that is no multiple of step ends below zero: 0.25 with step 0.1 goes 0.15, 0.05,
    // -0.05, and the test below still finishes the piece.
    obj_color.a -= step;
    if (obj) obj->SetColor(obj_color);
  }
  // A hair above zero after ten steps of 0.1 is nothing left to see.
  if (obj_color.a <= 1e-4f) Finish();
}

void FadeUnderFinger::Finish() {
  // The piece is inert before anyone hears of it, so code run by the counter or onDone finds
  // isDone already set. The counter comes first, so its onAllDone is invoked before the last
  // piece's own onDone.
  StopFading();
  isDone = true;
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  ShowHint(false);
  if (counter) counter->Count(gameObject());
  onDone.Invoke();
}
