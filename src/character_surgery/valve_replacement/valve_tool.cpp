/*
 * Gives the popup's tools their shared pick-up, release, docking and return steps. A pick-up stops
 * the pulse and a release books the picture swap, while docking and going home start tweens on the
 * tool. Reaches reads those same tweens, so a tool that is sliding or pulsing never registers a
 * contact.
 */
#include "character_surgery/valve_replacement/valve_tool.h"

#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/valve_replacement/valve_tools.h"
#include "platform/tween/tween.h"

VT_REGISTER(VALVE_Tool)

void VALVE_Tool::Reflect(Reflector<VALVE_Tool>& r) { r.Field("canMove", &VALVE_Tool::canMove); }

VALVE_Tool::VALVE_Tool() {
  needsCanBegin = false;
  hasRestScale = false;
}

void VALVE_Tool::Start() {
  HS_TrayTool::Start();
  _valve = FindObjectOfType<VALVE_Tools>(true);
}

std::vector<GameObject*> VALVE_Tool::CurrentHints() const {
  if (_valve && !_valve->hints.empty()) return {_valve->hints[0]};
  return {};
}

void VALVE_Tool::OnBegin() {
  canMove = true;
  // The pick-up ends the pulse.
  Tween::Cancel(Carried());
}

void VALVE_Tool::OnEnd() {
  // Dropping any pending swap first leaves just one, counted from the latest release.
  CancelInvoke("ChangeImages");
  Invoke("ChangeImages", 0.26f);
}

bool VALVE_Tool::Reaches(GameObject* other, std::string_view target) const {
  return other && other->name() == target && Usable() && !Tween::IsTweening(gameObject());
}

void VALVE_Tool::SitOn(GameObject* target, Vec3 at, float degrees) {
  gameObject()->SetTag("Untagged");
  canDrag = false;
  HS::EnableCollider(gameObject(), false);
  // Parent first: the tweens below work in the target's local space.
  transform()->SetParent(target->transform(), true);
  Tween::MoveLocal(gameObject(), at, 0.2f).Local().Ease(Ease::Linear);
  Tween::RotateLocalZ(gameObject(), degrees, 0.2f).Local().Ease(Ease::Linear);
}

void VALVE_Tool::ReturnHome(float seconds, float land) {
  // Back in the slot first, because returnPosition is a local position.
  BackToSlot();
  Tween::MoveLocal(gameObject(), returnPosition, seconds).Local();
  Invoke("ChangeImages", land);
}

void VALVE_Tool::PulseAgain() {
  // A scale of 1 swings up to 1.1 and back.
  const float s = transform()->localScale().x;
  Tween::Scale(gameObject(), {s + 0.1f, s + 0.1f, s + 0.1f}, 0.15f).Local().PingPong();
}

void VALVE_Tool::HideHint() {
  if (_valve) _valve->DisbaleHint(0);
}
