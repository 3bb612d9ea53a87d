#include "platform/physics/box_collider2d.h"
#include "platform/tween/tween.h"
#include "procedure/framework/procedure_cues.h"
#include "procedure/heart_vein_blockage/blocked_heart_vein.h"
#include "procedure/heart_vein_blockage/heart_vein_suction.h"

VT_REGISTER(BlockedHeartVein)
VT_REGISTER(HeartVein_Suction)

namespace {
// A tapped piece goes inert and its hint (its first child) goes away.
void Retire(Component& piece) {
  if (auto* box = piece.GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  Transform* t = piece.transform();
  if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(false);
}
}  // namespace

void BlockedHeartVein::OnTapped(int) {
  Retire(*this);
  ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayVeinTap(); });
}

void HeartVein_Suction::OnTapped(int) {
  ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlaySuck(); });
  Retire(*this);
  Tween::Scale(gameObject(), {0, 0, 0}, 0.5f).Ease(Ease::InBack);
}
