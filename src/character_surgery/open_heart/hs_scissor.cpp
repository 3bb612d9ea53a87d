/*
 * Cuts the vessels around the heart, one per touch, and ends the first half of the heart work. A
 * touch counts the cut and docks the scissors, and CutRoutine snips and then tests the count.
 * Until the last vessel it makes the scissors draggable again; after it the heart stops, the
 * vessel group joins the heart, and BackRoutine goes home before the next tools are called.
 */
#include "character_surgery/open_heart/hs_scissor.h"

#include "character_surgery/open_heart/heart_animation.h"
#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/open_heart/hs_cutting.h"
#include "character_surgery/open_heart/hs_tools.h"
#include "platform/tween/tween.h"

VT_REGISTER(HS_Scissor)

void HS_Scissor::Reflect(Reflector<HS_Scissor>& r) {
  r.Field("scissor1", &HS_Scissor::scissor1)
      .Field("scissor2", &HS_Scissor::scissor2)
      .Field("heartParent", &HS_Scissor::heartParent)
      .Field("cut", &HS_Scissor::cut)
      .Field("sCollider_parent", &HS_Scissor::sCollider_parent);
}

void HS_Scissor::Start() {
  HS_TrayTool::Start();
  _heart = FindObjectOfType<Heart_Animation>(true);
}

void HS_Scissor::OnBegin() {
  // A cut's last moves may still be running on it.
  Tween::Cancel(gameObject());
}

void HS_Scissor::OnTriggerEnter2D(GameObject* other) {
  if (!other || !other->CompareTag("ScissorColliderTag") || Tween::IsTweening(gameObject())) return;
  // The first cut comes in by the tool's own tag, the later ones by the carried picture's, since
  // each cut untags the tool for good.
  if (!Usable() && !CarriedTagged()) return;
  ++cut;
  gameObject()->SetTag("Untagged");
  if (moving_tool) moving_tool->SetTag("Untagged");
  other->transform()->SetAsLastSibling();
  // With its collider off, the same vessel cannot be counted twice.
  HS::EnableCollider(other, false);
  DockOn(other, {30, -100, 0}, 0.1f);
  HS::ShowImage(HS::Child(other, 1), false);
  StartCoroutine(CutRoutine(other));
}

Routine HS_Scissor::CutRoutine(GameObject* vessel) {
  // Gives the docking move time to end; with the 0.8 s of snipping a cut takes 1.3 s.
  co_await WaitForSeconds(0.5f);
  HS::Cue([](SoundController& sc) { sc.PlayScissorCuttingSound(); });
  HS::StartSnipping(scissor1, scissor2, 15, tween1, tween2);
  if (GameObject* mark = HS::Child(vessel, 0)) {
    mark->SetActive(true);
    HS::ShowImage(mark, true);
  }
  co_await WaitForSeconds(0.4f);
  HS::Cue([](SoundController& sc) { sc.PlayScissorCuttingSound(); });
  co_await WaitForSeconds(0.4f);
  HS::StopSnipping(tween1, tween2);
  // Fourth vessel: cut went from 3 to 4 on touch, so the end is reached only after this last snip
  // has been shown.
  if (cut >= 4) {
    sCollider_parent = vessel->parent();
    Sparkle(sCollider_parent, {0, -50, -10});
    StartCoroutine(BackRoutine());
    if (_heart) _heart->StopHeartBeat();
    // The cut vessel ends move with the heart from now on.
    if (sCollider_parent && heartParent) sCollider_parent->transform()->SetParent(heartParent->transform(), true);
    Pop();
    co_return;
  }
  // Collider and tag come back together: one lets the scissors meet the next vessel, the other
  // lets them be dragged there.
  HS::EnableCollider(gameObject(), true);
  if (moving_tool) moving_tool->SetTag("MoveToolTag");
}

Routine HS_Scissor::BackRoutine() {
  co_await WaitForSeconds(0.5f);
  BackToSlot();
  Tween::MoveLocal(gameObject(), returnPosition, 0.25f);
  Invoke("ChangeImages", 0.25f);
  // Holds the new tools back until the scissors have reached their slot.
  co_await WaitForSeconds(0.25f);
  // Started on the director, so the routine does not depend on the scissors staying active.
  if (HS_Tools* tools = HS::Director()) tools->StartCoroutine(tools->BringTools_2());
}
