/*
 * Handles both needles with one stitching routine. HS_Sew is the tool in the tray and chooses the
 * hints by turn, while HS_SewCollision sits on the carried needle, follows the pointer and counts
 * its stitches. Each stitch fixes the needle to a point and untags it until StitchRoutine ends;
 * the last one goes on to BackRoutine, which returns the needle and enables the next tool.
 */
#include "character_surgery/open_heart/hs_sew.h"

#include "character_surgery/open_heart/hs_common.h"
#include "surgery/pointer_stroke.h"
#include "character_surgery/open_heart/hs_tools.h"
#include "platform/tween/tween.h"

VT_REGISTER(HS_Sew)
VT_REGISTER(HS_SewCollision)

void HS_Sew::Reflect(Reflector<HS_Sew>& r) {
  r.Field("vein_hints", &HS_Sew::vein_hints).Field("cut_hints", &HS_Sew::cut_hints).Field("turn", &HS_Sew::turn);
}

void HS_Sew::SetTurnOfAll(int turn) {
  for (HS_Sew* needle : World::Current().FindObjectsOfType<HS_Sew>(true)) needle->turn = turn;
}

void HS_SewCollision::Reflect(Reflector<HS_SewCollision>& r) {
  r.Field("sew", &HS_SewCollision::sew)
      .Field("tray_sew", &HS_SewCollision::tray_sew)
      .Field("heart", &HS_SewCollision::heart)
      .Routine("BackRoutine", &HS_SewCollision::BackRoutine);
}

void HS_SewCollision::Start() {
  // Has to be read before the first stitch, which hangs the needle on the stitch point and changes
  // its parent.
  if (!tray_sew) tray_sew = gameObject()->parent();
}

void HS_SewCollision::OnDrag(const PointerEventData&) {
  if (!CompareTag("Untagged")) transform()->SetPosition(PointerWorldPoint());
}

void HS_SewCollision::OnTriggerEnter2D(GameObject* other) {
  if (!other || !tray_sew) return;
  // The object's name tells the needles apart: moving_sew takes only vein points and
  // moving_stitchsew only cut points. Renaming either object stops its stitching.
  if (other->CompareTag("SewVeinColliderTag") && IsVesselNeedle()) {
    ++sew;
    tray_sew->SetTag("Untagged");
    Stitch(other);
    // Runs on each vessel stitch, but the first already sets the turn; setting 1 again changes
    // nothing.
    HS_Sew::SetTurnOfAll(1);
  } else if (other->CompareTag("SewCutColliderTag") && name() == "moving_stitchsew") {
    ++sew;
    other->transform()->SetAsLastSibling();
    tray_sew->SetTag("Untagged");
    Stitch(other);
  }
}

void HS_SewCollision::Stitch(GameObject* point) {
  gameObject()->SetTag("Untagged");
  HS::EnableCollider(point, false);
  transform()->SetParent(point->transform(), true);
  Tween::MoveLocal(gameObject(), {5, -62, 0}, 0.4f);
  HS::ShowImage(HS::Child(point, 1), false);
  StartCoroutine(StitchRoutine(point));
}

Routine HS_SewCollision::StitchRoutine(GameObject* point) {
  co_await WaitForSeconds(0.2f);
  Tween::RotateLocalZ(gameObject(), 12, 0.1f).Ease(Ease::InOutSine);
  HS::Cue([](SoundController& sc) { sc.PlayStitchesSound(); });
  // Just over the 0.1 s turn, so the needle has tipped to 12 degrees before it turns back.
  co_await WaitForSeconds(0.11f);
  Tween::RotateLocalZ(gameObject(), 0, 0.1f).Ease(Ease::InOutSine);
  if (GameObject* stitch = HS::Child(point, 0)) {
    stitch->SetActive(true);
    HS::ShowImage(stitch, true);
  }
  co_await WaitForSeconds(0.2f);
  const bool vessel = IsVesselNeedle();
  // Four vessel stitches or seven skin stitches. After the third vessel stitch 3 < 4 holds, so the
  // needle is tagged again and can be dragged to the next point.
  const int needed = vessel ? 4 : 7;
  if (sew < needed) {
    gameObject()->SetTag("MovingToolsTag");
    co_return;
  }
  gameObject()->SetTag("Untagged");
  tray_sew->SetTag("Untagged");
  GameObject* group = point->parent();
  StartCoroutine(BackRoutine());
  // The sewn vessels now move with the heart; the skin stitches stay where they are.
  if (vessel && group && heart) group->transform()->SetParent(heart->transform(), true);
  if (HS_Tools* tools = HS::Director()) tools->PlayFinishParticles(group, 0, vessel ? -50.f : -200.f, -10);
}

Routine HS_SewCollision::BackRoutine() {
  co_await WaitForSeconds(0.5f);
  // Back under its tool first, so that the move to {0, 0, 0} ends at the tool's own place.
  transform()->SetParent(tray_sew->transform(), true);
  Tween::MoveLocal(gameObject(), {0, 0, 0}, 0.25f);
  co_await WaitForSeconds(0.25f);
  const bool vessel = IsVesselNeedle();
  // Slot 12, enabled after the skin is closed, is the medicine bottle.
  if (HS_Tools* tools = HS::Director()) tools->EnableTool(vessel ? 8 : 12);
  // Last: a deactivated object's routines end with it.
  gameObject()->SetActive(false);
}
