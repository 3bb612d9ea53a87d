/*
 * Counts down suction while the nozzle rests on a tagged piece, then pulls that piece into the
 * tool and sends a lump along the hose. OnTriggerStay2D switches the countdown on, Update runs it,
 * and a contact broken too early makes OnTriggerExit2D stop and refill it. Each piece taken raises
 * a count that Suction compares with the close-up's total to decide whether to finish.
 */
#include "character_surgery/heart_blockage/hb_vacumm.h"

#include "character_surgery/heart_blockage/hb_manager.h"
#include "character_surgery/open_heart/hs_common.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"

VT_REGISTER(HB_Vacumm)

void HB_Vacumm::Reflect(Reflector<HB_Vacumm>& r) {
  r.Field("vacumm_hints", &HB_Vacumm::vacumm_hints)
      .Field("sucker_bulge", &HB_Vacumm::sucker_bulge)
      .Field("isStartTimer", &HB_Vacumm::isStartTimer)
      .Field("timer", &HB_Vacumm::timer)
      .Field("collision_no", &HB_Vacumm::collision_no)
      .Field("total_collisions", &HB_Vacumm::total_collisions);
}

namespace {
constexpr const char* kTargetTag = "VaccumColliderTag";

void Wobble(GameObject* target, bool on) {
  if (auto* wobble = target->GetComponent<TweenRotation>()) wobble->SetEnabled(on);
}
}  // namespace

void HB_Vacumm::Start() {
  HB_Tool::Start();
  if (!sucker_bulge) sucker_bulge = HS::Child(moving_tool, 1);
}

void HB_Vacumm::Update() {
  if (isStartTimer) timer -= Time::deltaTime();
}

void HB_Vacumm::OnTriggerStay2D(GameObject* other) {
  if (!other || !other->CompareTag(kTargetTag)) return;
  isStartTimer = true;
  Wobble(other, true);
  if (timer > 0) return;

  // This must come before the piece is reparented below, because CloseUpOf climbs from the piece's
  // current parents.
  if (auto* info = CloseUpOf(other) ? CloseUpOf(other)->GetComponent<HB_PopupInfo>() : nullptr)
    total_collisions = info->sucker_coll;
  isStartTimer = false;
  timer = 3;
  ++collision_no;
  HS::EnableCollider(other, false);
  Wobble(other, false);
  other->transform()->SetParent(transform(), true);
  other->transform()->SetAsFirstSibling();
  // The tag stays off while the lump travels; Suction puts it back unless this was the last piece.
  gameObject()->SetTag("Untagged");
  HideMark(other);
  StartCoroutine(Suction(other));
  HS::Cue([](SoundController& sc) { sc.particlesEffect(); });
}

void HB_Vacumm::OnTriggerExit2D(GameObject* other) {
  if (!other || !other->CompareTag(kTargetTag) || timer <= 0) return;
  // A piece that has just been sucked off ends its contact too; only a
  // contact the finger broke asks for fresh suction.
  if (other->parent() == gameObject()) return;
  Wobble(other, false);
  isStartTimer = false;
  timer = 5;
}

// Takes one second: the lump starts to swell at 0.1 s, slides from 0.4 s to 0.9 s, and is hidden
// and put back at 1.0 s for the next piece.
Routine HB_Vacumm::Suction(GameObject* target) {
  Tween::Scale(target, {0, 0, 0}, 0.2f).Local().Ease(Ease::Linear);
  Tween::MoveLocal(target, {-100, 250, 0}, 0.2f).Local().Ease(Ease::Linear);
  co_await WaitForSeconds(0.1f);
  if (sucker_bulge) Tween::Scale(sucker_bulge, {1, 1, 1}, 0.3f).Local().Ease(Ease::Linear);
  co_await WaitForSeconds(0.3f);
  if (sucker_bulge) Tween::MoveLocal(sucker_bulge, {-8, -800, 0}, 0.5f).Local().Ease(Ease::Linear);
  co_await WaitForSeconds(0.6f);
  if (sucker_bulge) {
    sucker_bulge->transform()->SetLocalScale({0, 0, 0});
    sucker_bulge->transform()->SetLocalPosition({-8, -100, 0});
  }
  if (collision_no == total_collisions) Finish();
  else gameObject()->SetTag("MoveToolTag");
}
