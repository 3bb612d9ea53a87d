/*
 * Plays the cue and shows the clamp sprite on the tap, then reports to the counter if there is
 * one.
 */
#include "procedure/transplant/cut_vein.h"

#include "procedure/framework/procedure_cues.h"
#include "procedure/shared/piece_count.h"
#include "surgery/step_actions.h"

VT_REGISTER(CutVein)

void CutVein::Reflect(Reflector<CutVein>& r) {
  r.Field("counter", &CutVein::counter).Field("heartAnim", &CutVein::heartAnim);
}

void CutVein::OnTappedOnce() {
  ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayVeinTap(); });
  StepActions::ShowSpriteOf(gameObject());

  if (!counter) return;
  // Comparing before and after picks out the completing cut: with four vessels, the fourth.
  const bool wasComplete = counter->complete();
  counter->Count(gameObject());
  if (!wasComplete && counter->complete() && heartAnim) heartAnim->SetEnabled(false);
}
