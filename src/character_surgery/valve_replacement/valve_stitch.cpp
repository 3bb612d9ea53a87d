/*
 * Sews five stitches with a needle that is kept in a holder. VALVE_MovingTool is the holder: its
 * moving_tool is the needle, whose hints it shows and whose picture it hides after a drag.
 * VALVE_Stitch takes its own drags; a contact with a stitch point docks it there, and Sew turns
 * the needle, shows the stitch and puts the needle back under bottom_tray. Tag and collider are
 * off during each stitch and come back after the first four; the fifth sends the needle home and
 * opens tool 6.
 */
#include "character_surgery/valve_replacement/valve_stitch.h"

#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/valve_replacement/valve_tools.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"

VT_REGISTER(VALVE_MovingTool)
VT_REGISTER(VALVE_Stitch)

// --- holder ---------------------------------------------------------------------------

void VALVE_MovingTool::Reflect(Reflector<VALVE_MovingTool>& r) {
  r.Field("returnPostion", &VALVE_MovingTool::returnPostion);
}

void VALVE_MovingTool::Start() {
  VALVE_Tool::Start();
  // Comes after the base Start, so that nothing there can overwrite it.
  returnPosition = returnPostion;  // the convention flies the needle home there
}

VALVE_Stitch* VALVE_MovingTool::needle() const { return moving_tool ? moving_tool->GetComponent<VALVE_Stitch>() : nullptr; }

std::vector<GameObject*> VALVE_MovingTool::CurrentHints() const {
  if (VALVE_Stitch* n = needle()) return n->stitchHints;
  return {};
}

void VALVE_MovingTool::OnBeginDrag(const PointerEventData&) {
  BeginDrag();
  ShowHints(true);  // also while the holder waits
}

void VALVE_MovingTool::OnEndDrag(const PointerEventData&) {
  EndDrag();
  ShowHints(false);
}

void VALVE_MovingTool::OnBegin() {
  canMove = true;
  Tween::Cancel(gameObject());
  if (Transform* slot = transform()->parent())
    if (Transform* column = slot->parent()) column->SetAsLastSibling();
}

void VALVE_MovingTool::OnEnd() {
  // The holder schedules no picture change of its own; the needle's picture is hidden after 0.26 s
  // instead.
  CancelInvoke("ChangeImages");
  if (VALVE_Stitch* n = needle()) n->Invoke("HidePicture", 0.26f);
}

// --- needle -----------------------------------------------------------------------------

void VALVE_Stitch::Reflect(Reflector<VALVE_Stitch>& r) {
  r.Field("stitchHints", &VALVE_Stitch::stitchHints)
      .Field("sewCount", &VALVE_Stitch::sewCount)
      .Method("EnableHints", &VALVE_Stitch::EnableHints)
      .Method("DisableHints", &VALVE_Stitch::DisableHints)
      .Method("HidePicture", &VALVE_Stitch::HidePicture)
      .Routine("Sew", &VALVE_Stitch::Sew);
}

void VALVE_Stitch::EnableHints() { ShowHints(true); }
void VALVE_Stitch::DisableHints() { ShowHints(false); }
void VALVE_Stitch::HidePicture() { HS::ShowImage(gameObject(), false); }

bool VALVE_Stitch::IsStitchPoint(const GameObject* other) {
  if (!other) return false;
  const std::string& n = other->name();
  // "stitch" has six letters, so the digit is at index 6: "stitch3" passes, "stitch6" and
  // "stitch10" don't. The size test must come first, as it makes n[6] valid.
  return n.size() == 7 && n.starts_with("stitch") && n[6] >= '1' && n[6] <= '5';
}

void VALVE_Stitch::OnBeginDrag(const PointerEventData&) {
  if (Usable()) {
    canMove = true;
    canDrag = true;
    HS::ShowImage(gameObject(), true);
    if (auto* pulse = GetComponent<TweenScale>()) pulse->SetEnabled(false);
    // Stops a flight home that is still running; it would pull the needle from the finger, and
    // OnTriggerEnter2D ignores contacts while a tween runs.
    Tween::Cancel(gameObject());
  }
  ShowHints(true);
}

void VALVE_Stitch::OnEndDrag(const PointerEventData&) {
  if (Usable()) {
    canDrag = false;
    Tween::MoveLocal(gameObject(), returnPosition, 0.25f).Local();
    // Hidden just after the 0.25 s flight has ended.
    Invoke("HidePicture", 0.26f);
    if (bottom_tray) bottom_tray->SetTag("Move");
  }
  ShowHints(false);
}

void VALVE_Stitch::OnTriggerEnter2D(GameObject* other) {
  // A needle on its way home may brush a point without sewing it.
  if (!IsStitchPoint(other) || Tween::IsTweening(gameObject())) return;
  // A point is switched off at its first contact, so sewCount doesn't count the same one twice.
  HS::EnableCollider(other, false);
  HS::EnableCollider(gameObject(), false);
  gameObject()->SetTag("Untagged");
  canDrag = false;
  // A hide still pending from an earlier drag would blank the needle in the middle of the stitch.
  CancelInvoke("HidePicture");
  if (bottom_tray) bottom_tray->SetTag("Untagged");
  HS::ShowImage(HS::Child(other, 0), false);
  transform()->SetParent(other->transform(), true);
  Tween::MoveLocal(gameObject(), {59, 31, 0}, 0.2f).Local().Ease(Ease::Linear);
  StartCoroutine(Sew(other));
  HS::Cue([](SoundController& sc) { sc.PlayStitchesSound(); });
}

void VALVE_Stitch::NeedleTurn(bool on) {
  if (auto* turn = GetComponent<TweenRotation>()) turn->SetEnabled(on);
}

Routine VALVE_Stitch::Sew(GameObject* point) {
  co_await WaitForSeconds(0.2f);
  ++sewCount;
  NeedleTurn(true);
  co_await WaitForSeconds(0.3f);
  NeedleTurn(false);
  HS::ShowImage(point, true);  // the finished stitch
  co_await WaitForSeconds(0.2f);
  // The needle leaves the point here, so that the local returnPosition is measured from
  // bottom_tray again.
  if (bottom_tray) transform()->SetParent(bottom_tray->transform(), true);
  // Stitches one to four free the needle where it stands, 0.7 s after contact; the fifth goes on
  // to the flight home.
  if (sewCount < 5) {
    gameObject()->SetTag("Move");
    HS::EnableCollider(gameObject(), true);
    co_return;
  }
  co_await WaitForSeconds(0.5f);
  HS::Cue([](SoundController& sc) { sc.particlesEffect(); });
  Tween::MoveLocal(gameObject(), returnPosition, 0.25f).Local();
  // Lets the 0.25 s flight finish before the picture goes and the next tool opens.
  co_await WaitForSeconds(0.26f);
  HS::ShowImage(gameObject(), false);
  ShowHints(false);
  if (_valve) _valve->EnableTool(6);
}
