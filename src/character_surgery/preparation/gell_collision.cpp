/*
 * Docks the gel tube on each cut it is dropped on, waits while the clip spreads the gel, then
 * frees the tube for the next cut or finishes it. The MoveTool tag works as the state:
 * OnTriggerEnter2D needs it and takes it off, and GelRoutine gives it back only while cuts remain.
 * currentCollision feeds both the progress bar and the finish test.
 */
#include "character_surgery/preparation/gell_collision.h"

#include "character_surgery/hud/tool_bar.h"
#include "character_surgery/preparation/preparation_cues.h"
#include "platform/animation/animation.h"
#include "platform/tween/tween.h"
#include "procedure/framework/move_tool.h"

VT_REGISTER(GellCollision)

void GellCollision::Reflect(Reflector<GellCollision>& r) {
  r.Field("currentCollision", &GellCollision::currentCollision)
      .Field("totalCollisions", &GellCollision::totalCollisions)
      .Field("colliderRot", &GellCollision::colliderRot);
}

void GellCollision::OnTriggerEnter2D(GameObject* other) {
  if (other->name() != "GellCollider" || !CompareTag("MoveTool")) return;
  using namespace PreparationCues;
  if (SoundController* sc = SoundController::_SC) sc->Invoke("PlayMedicineSound", 0.5f);
  SetBoxCollider(other, false);
  Transform* cut = other->transform();
  colliderRot = cut->localEulerAngles().z;
  SetBoxCollider(gameObject(), false);
  gameObject()->SetTag("Untagged");
  HideTargetHint(cut->parent());

  // With the cut as parent, the local position and the local turn of 0 are measured from the cut,
  // so the tube lines up with it however the cut is turned.
  transform()->SetParent(cut, true);
  Tween::MoveLocal(gameObject(), {27, 27, 0}, 0.5f).Ease(Ease::OutBack);
  Tween::RotateLocalZ(gameObject(), 0, 0.5f);
  if (Transform* holder = cut->parent()) holder->SetAsLastSibling();
  StartCoroutine(GelRoutine(other));
}

Routine GellCollision::GelRoutine(GameObject* cut) {
  co_await WaitForSeconds(0.5f);
  if (auto* anim = cut->GetComponent<Animation>()) anim->Play("GelAnimation");
  co_await WaitForSeconds(1.1f);
  // Undoes the cut's own turn: on a cut turned 30 degrees, a local turn of -30 brings the tube
  // upright again.
  Tween::RotateLocalZ(gameObject(), -colliderRot, 0.3f);
  ++currentCollision;
  if (currentCollision == totalCollisions) {
    PreparationCues::FinishTool(gameObject());
  } else {
    gameObject()->SetTag("MoveTool");
    PreparationCues::SetBoxCollider(gameObject(), true);
    if (auto* move = GetComponent<MoveTool>()) move->canBegin = true;
  }
  if (ToolBar* bar = ToolBar::instance) bar->FillBar(currentCollision);
}
