/*
 * Gives each injection in two steps. Dropping the syringe on a point docks it and arms the piston;
 * TapInjection then pushes the piston and starts ResetInjection, which draws it back, counts the
 * point and either frees the syringe or finishes it. The MoveTool tag shows which part may act:
 * docking moves it from the syringe to the piston, the tap removes it, and ResetInjection returns
 * it to the syringe while points remain.
 */
#include "character_surgery/preparation/injection_collision.h"

#include "character_surgery/hud/tool_bar.h"
#include "character_surgery/preparation/preparation_cues.h"
#include "platform/tween/tween.h"
#include "procedure/framework/move_tool.h"

VT_REGISTER(InjectionCollision)

void InjectionCollision::Reflect(Reflector<InjectionCollision>& r) {
  r.Field("piston", &InjectionCollision::piston)
      .Field("pistonPosition", &InjectionCollision::pistonPosition)
      .Field("tapTrigger", &InjectionCollision::tapTrigger)
      .Field("currentCollision", &InjectionCollision::currentCollision)
      .Field("totalCollision", &InjectionCollision::totalCollision)
      .Field("colliderRot", &InjectionCollision::colliderRot)
      .Method("TapInjection", &InjectionCollision::TapInjection)
      .Routine("ResetInjection", &InjectionCollision::ResetInjection);
}

void InjectionCollision::Start() {
  // Must be read before the first push, because ResetInjection sends the piston back to this spot.
  if (piston) pistonPosition = piston->transform()->localPosition();
}

void InjectionCollision::OnTriggerEnter2D(GameObject* other) {
  if (other->name() != "InjectionCollider" || !CompareTag("MoveTool")) return;
  using namespace PreparationCues;
  gameObject()->SetTag("Untagged");
  SetBoxCollider(other, false);
  Transform* point = other->transform();
  HideTargetHint(point->parent());
  colliderRot = point->localEulerAngles().z;
  SetBoxCollider(gameObject(), false);

  transform()->SetParent(point, true);
  Tween::MoveLocal(gameObject(), {0, -40, 0}, 0.1f).Ease(Ease::Linear);
  // The turn waits for the 0.1 s slide to end, so the syringe is in place 0.3 s after the drop.
  Tween::RotateLocalZ(gameObject(), 0, 0.2f).Ease(Ease::Linear).Delay(0.1f);

  if (piston) piston->SetTag("MoveTool");
  if (tapTrigger) tapTrigger->SetActive(true);
  if (Transform* holder = point->parent()) holder->SetAsLastSibling();
}

void InjectionCollision::TapInjection() {
  // The piston has the tag only between docking and the first tap, so a second tap on the same
  // point does nothing.
  if (!piston || !piston->CompareTag("MoveTool")) return;
  if (tapTrigger) tapTrigger->SetActive(false);
  piston->SetTag("Untagged");
  PreparationCues::Play([](SoundController& sc) { sc.PlayInjectionInsertSound(); });
  Tween::MoveLocalY(piston, -30, 0.5f).Ease(Ease::Linear);
  StartCoroutine(ResetInjection());
}

Routine InjectionCollision::ResetInjection() {
  co_await WaitForSeconds(1);
  // The 0.5 s push is long over by now, so the two piston tweens don't overlap.
  if (piston) Tween::MoveLocal(piston, pistonPosition, 0.2f).Ease(Ease::Linear);
  co_await WaitForSeconds(0.4f);
  Tween::RotateLocalZ(gameObject(), -colliderRot, 0.1f).Ease(Ease::Linear);
  co_await WaitForSeconds(0.1f);
  ++currentCollision;
  if (ToolBar* bar = ToolBar::instance) bar->FillBar(currentCollision);
  // With a totalCollision of 3, points one and two go on to the re-arming below; the third
  // finishes the syringe and leaves it untagged.
  if (currentCollision == totalCollision) {
    PreparationCues::FinishTool(gameObject());
    co_return;
  }
  gameObject()->SetTag("MoveTool");
  if (auto* move = GetComponent<MoveTool>()) move->canBegin = true;
  PreparationCues::SetBoxCollider(gameObject(), true);
}
