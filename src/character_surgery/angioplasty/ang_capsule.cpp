/*
 * Runs the capsule step from the drop to the end of the report. The trigger fixes the capsule to
 * its target and starts Clock, which hands over to Report, and Report ends by invoking
 * onReportDone. The steps are paced by fixed waits and not by the ends of tweens, so a missing
 * clock or report is skipped while its waits still pass.
 */
#include "character_surgery/angioplasty/ang_capsule.h"

#include "character_surgery/open_heart/hs_common.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"

VT_REGISTER(ANG_capsule)

void ANG_capsule::Reflect(Reflector<ANG_capsule>& r) {
  r.Field("TimerObj", &ANG_capsule::TimerObj)
      .Field("report", &ANG_capsule::report)
      .Field("capsule_collider", &ANG_capsule::capsule_collider)
      .Field("canMove", &ANG_capsule::canMove)
      .Field("onReportDone", &ANG_capsule::onReportDone)
      .Routine("Clock", &ANG_capsule::Clock)
      .Routine("Report", &ANG_capsule::Report);
}

void ANG_capsule::OnTriggerEnter2D(GameObject* other) {
  if (!other || other->name() != "CapsuleCollider" || !Usable()) return;
  capsule_collider = other;
  // Parents the capsule to the target first, so the move below is measured in the target's space.
  Arrive(other);
  // Swallowed.
  Tween::MoveLocal(gameObject(), {-2.6f, 1.6f, 0}, 0.3f).Local();
  Tween::Scale(gameObject(), {0, 0, 0}, 0.3f).Local();
  StartCoroutine(Clock());
}

// The waits add up to 0.5 + 0.5 + 10 = 11 seconds, and Report adds 0.5 + 5 + 0.5 = 6, so
// onReportDone comes about 17 seconds after the drop.
Routine ANG_capsule::Clock() {
  co_await WaitForSeconds(0.5f);
  if (TimerObj) {
    TimerObj->SetActive(true);
    if (auto* slide = TimerObj->GetComponent<TweenPosition>()) slide->SetEnabled(true);
  }
  co_await WaitForSeconds(0.5f);
  if (auto* turn = HS::Child(TimerObj, 0) ? HS::Child(TimerObj, 0)->GetComponent<TweenRotation>() : nullptr)
    turn->SetEnabled(true);
  co_await WaitForSeconds(10);
  if (auto* slide = TimerObj ? TimerObj->GetComponent<TweenPosition>() : nullptr) slide->PlayReverse();
  StartCoroutine(Report());
}

Routine ANG_capsule::Report() {
  co_await WaitForSeconds(0.5f);
  auto* grow = report ? report->GetComponent<TweenScale>() : nullptr;
  if (report) report->SetActive(true);
  if (grow) {
    grow->SetEnabled(true);
    grow->PlayForward();
  }
  co_await WaitForSeconds(5);
  if (grow) grow->PlayReverse();
  // Gives the report half a second to shrink before the next step is told.
  co_await WaitForSeconds(0.5f);
  onReportDone.Invoke();
}
