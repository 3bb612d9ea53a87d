/*
 * Counts distinct check points as the tool meets them and ends the step at the set total. A
 * contact passes Running and IsCheckPoint, then Touch records the point, updates the fill and
 * calls the subclass hook before the bound events. Calling Touch directly skips the IsCheckPoint
 * test.
 */
#include "surgery/contact_progress.h"

#include <algorithm>

#include "platform/physics/box_collider2d.h"
#include "platform/ui/image.h"
#include "shell/my_constants.h"

VT_REGISTER(ContactProgress)

void ContactProgress::Reflect(Reflector<ContactProgress>& r) {
  r.Field("checkTag", &ContactProgress::checkTag)
      .Field("checkPoints", &ContactProgress::checkPoints)
      .Field("total", &ContactProgress::total)
      .Field("touched", &ContactProgress::touched)
      .Field("fill", &ContactProgress::fill)
      .Field("needsGameRunning", &ContactProgress::needsGameRunning)
      .Field("done", &ContactProgress::done)
      .Field("onTouch", &ContactProgress::onTouch)
      .Field("onDone", &ContactProgress::onDone);
}

bool ContactProgress::Running() const { return !done && (!needsGameRunning || MyConstants::IS_GAME_RUNNING); }

// A filled checkPoints list replaces the tag entirely: a tagged object outside it does not count.
bool ContactProgress::IsCheckPoint(const GameObject* o) const {
  if (!o) return false;
  if (!checkPoints.empty()) return std::find(checkPoints.begin(), checkPoints.end(), o) != checkPoints.end();
  return !checkTag.empty() && o->CompareTag(checkTag);
}

void ContactProgress::OnTriggerEnter2D(GameObject* other) {
  if (Running() && IsCheckPoint(other)) Touch(other);
}

bool ContactProgress::Touch(GameObject* point) {
  // A check point counts once: its collider goes off.
  auto* box = point ? point->GetComponent<BoxCollider2D>() : nullptr;
  if (!Running() || !point || (box && !box->enabled())) return false;
  // Catches a repeat of a point that has no box collider to switch off.
  if (std::find(seen_.begin(), seen_.end(), point) != seen_.end()) return false;
  seen_.push_back(point);
  if (box) box->SetEnabled(false);
  ++touched;
  // With total 8, the third point gives 3 / 8 = 0.375.
  if (fill) fill->fillAmount = std::min(1.0f, progress());
  OnTouched(point);
  onTouch.Invoke();
  if (touched == total) {
    // Set before the handlers run, so a Touch made from them is refused.
    done = true;
    OnDone();
    onDone.Invoke();
  }
  return true;
}
