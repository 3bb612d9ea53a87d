/*
 * Moves a tube in and out of its place, with its tag telling the two states apart: "MoveTool"
 * while it can be carried, "Untagged" once it is plugged in. Plugging in and taking out both end
 * with a call to PipesParent, which then offers the next tube.
 */
#include "procedure/transplant/heart_pipes.h"

#include "platform/physics/box_collider2d.h"
#include "platform/tween/tween.h"
#include "procedure/framework/procedure_cues.h"
#include "procedure/shared/pulse.h"
#include "procedure/transplant/pipes_parent.h"
#include "shell/my_constants.h"

VT_REGISTER(HeartPipes)

void HeartPipes::Reflect(Reflector<HeartPipes>& r) { r.Field("_pipesParent", &HeartPipes::_pipesParent); }

void HeartPipes::Start() {
  // A tube waits still until it is brought.
  Pulse::Set(gameObject(), false);
  // Kept from the start, because plugging in changes the parent and PipesParent is still needed
  // after that.
  if (Transform* parent = transform()->parent()) _pipesParent = parent->gameObject()->GetComponent<PipesParent>();
}

void HeartPipes::OnMouseDown() {
  if (!MyConstants::IS_GAME_RUNNING) return;
  if (CompareTag("MoveTool")) {
    Pulse::Set(gameObject(), false);
  } else if (CompareTag("Untagged")) {
    // Only the tube whose turn it is to come out has its box switched on.
    TakeOut();
  }
}

void HeartPipes::OnMouseUp() {
  // A tube that plugged in during the drag is "Untagged" by now, so lifting the finger does not
  // set it pulsing again.
  if (MyConstants::IS_GAME_RUNNING && CompareTag("MoveTool")) Pulse::Set(gameObject(), true);
}

void HeartPipes::OnTriggerEnter2D(GameObject* other) {
  if (!MyConstants::IS_GAME_RUNNING || CompareTag("Untagged") || !other || other->name() != name()) return;
  ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayOnCollision(); });
  if (auto* box = other->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  gameObject()->SetTag("Untagged");
  // The tube must leave PipesParent before BringPipe runs, since BringPipe offers the first child
  // it finds there. In a place that holds one child, the tube becomes child 1, where RemovePipe
  // looks for it.
  transform()->SetParent(other->transform(), true);
  Tween::Scale(gameObject(), {1, 1, 1}, 0.4f).Ease(Ease::Linear);
  Tween::MoveLocal(gameObject(), {0, 0, 0}, 0.4f).Ease(Ease::Linear);
  if (other->transform()->childCount() > 0) other->transform()->GetChild(0)->gameObject()->SetActive(false);
  if (_pipesParent) _pipesParent->BringPipe();
}

void HeartPipes::TakeOut() {
  // With the box off, a second tap cannot take the same tube out again and advance the count
  // twice.
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (_pipesParent) transform()->SetParent(_pipesParent->transform(), true);
  Tween::MoveLocal(gameObject(), {0, -1, 0}, 0.4f).Ease(Ease::Linear);
  Tween::RotateLocalZ(gameObject(), 100, 0.4f).Ease(Ease::Linear);
  Pulse::Set(gameObject(), false);
  if (_pipesParent) _pipesParent->RemovePipe();
}
