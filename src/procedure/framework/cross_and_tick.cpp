/*
 * Shows one mark at a time, cross or tick, with its sound. Both requests go through ShowMark,
 * which first stops whatever is running and then starts the Mark coroutine, where waits space out
 * overlapping tweens.
 */
#include "procedure/framework/cross_and_tick.h"

#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "procedure/framework/procedure_cues.h"

VT_REGISTER(CrossAndTick)

void CrossAndTick::Reflect(Reflector<CrossAndTick>& r) {
  r.Field("cross", &CrossAndTick::cross)
      .Field("tick", &CrossAndTick::tick)
      .Method("EnableCross", &CrossAndTick::EnableCross)
      .Method("EnableTick", &CrossAndTick::EnableTick)
      .Method("DisableTick", &CrossAndTick::DisableTick);
}

void CrossAndTick::EnableCross() { ShowMark(cross, -450, false); }
void CrossAndTick::EnableTick() { ShowMark(tick, 450, true); }

void CrossAndTick::DisableTick() {
  if (tick) tick->SetEnabled(false);
}

void CrossAndTick::ShowMark(Image* mark, float flight, bool correct) {
  // A new mark cuts the one still on screen short and leaves it where it is.
  StopAllCoroutines();
  // Stopping the coroutine only prevents its later steps; tweens it has already started are
  // cancelled separately, on both marks.
  if (cross) Tween::Cancel(cross->gameObject());
  if (tick) Tween::Cancel(tick->gameObject());
  if (!mark) return;
  StartCoroutine(Mark(mark, flight));
  if (correct) ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayCorrectMove(); });
  else ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayWrongMove(); });
}

// Counted from the start: the mark grows until 0.5 s, tilts at 0.2 s, turns back at 0.3 s, and
// from 0.4 s flies until 1.2 s while fading until 1.4 s.
Routine CrossAndTick::Mark(Image* mark, float flight) {
  GameObject* object = mark->gameObject();
  Transform* t = object->transform();
  // A tick switched off earlier still shows the next time it is asked for.
  mark->SetEnabled(true);
  // The last run faded the mark out, so its alpha must be restored or it would stay invisible.
  Color c = mark->GetColor();
  c.a = 1;
  mark->SetColor(c);
  t->SetLocalScale({0, 0, 0});
  t->SetLocalPosition({0, 0, t->localPosition().z});

  Tween::Scale(object, {2, 2, 2}, 0.5f).Ease(Ease::OutBack);
  co_await WaitForSeconds(0.2f);
  Tween::RotateLocalZ(object, 20, 0.2f).Ease(Ease::OutBack);
  co_await WaitForSeconds(0.1f);
  Tween::RotateLocalZ(object, 0, 0.2f).Ease(Ease::OutBack);
  co_await WaitForSeconds(0.1f);
  Tween::MoveLocalY(object, flight, 0.8f).Ease(Ease::OutBack);
  Tween::Alpha(object, 0, 1);
}
