/*
 * Gives each one-tap piece its own reaction: both play a cue, and the blood pool also shrinks away
 * over half a second.
 */
#include "procedure/heart_vein_blockage/tap_pieces.h"

#include "platform/tween/tween.h"
#include "procedure/framework/procedure_cues.h"

VT_REGISTER(BlockedHeartVein)
VT_REGISTER(HeartVein_Suction)

void BlockedHeartVein::OnTappedOnce() {
  ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayVeinTap(); });
}

void HeartVein_Suction::OnTappedOnce() {
  ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlaySuck(); });
  Tween::Scale(gameObject(), {0, 0, 0}, 0.5f).Ease(Ease::InBack);
}
