/*
 * Follows one pointer stroke and lowers a mask as the stroke moves down the cut line. Update turns
 * the stroke's phases into Press, Drag and Release; Press decides whether the stroke may cut, Drag
 * moves the mask and ends in Finish. currentBeginPoint carries the progress from one stroke to the
 * next, so the cut can be made in several strokes.
 */
#include "procedure/wound/my_wound_cut.h"

#include "platform/physics/box_collider2d.h"
#include "shell/my_constants.h"

VT_REGISTER(MyWoundCut)

void MyWoundCut::Reflect(Reflector<MyWoundCut>& r) {
  r.Field("mask", &MyWoundCut::mask)
      .Field("factor", &MyWoundCut::factor)
      .Field("canIntract", &MyWoundCut::canIntract)
      .Field("canCut", &MyWoundCut::canCut)
      .Field("currentBeginPoint", &MyWoundCut::currentBeginPoint)
      .Field("lastX", &MyWoundCut::lastX)
      .Field("currentX", &MyWoundCut::currentX)
      .Field("maskX", &MyWoundCut::maskX)
      .Field("initial", &MyWoundCut::initial)
      .Field("totalMaskX", &MyWoundCut::totalMaskX)
      .Field("curr", &MyWoundCut::curr)
      .Field("pos", &MyWoundCut::pos)
      .Field("hint", &MyWoundCut::hint)
      .Field("onDone", &MyWoundCut::onDone);
}

void MyWoundCut::Start() { totalMaskX = maskX; }

void MyWoundCut::Update() {
  if (!MyConstants::IS_GAME_RUNNING) return;
  // The first finger only: a second one never cuts.
  switch (stroke_.Update()) {
    case PointerStroke::Phase::Began: Press(); break;
    case PointerStroke::Phase::Moved: Drag(); break;
    case PointerStroke::Phase::Ended: Release(); break;
    case PointerStroke::Phase::Held:
    case PointerStroke::Phase::None: break;
  }
}

float MyWoundCut::LocalHeight(Vec3 world) {
  // Each call also overwrites curr and pos, so they hold the last pointer position measured.
  curr = world;
  pos = transform()->InverseTransformPoint(curr);
  return pos.y + factor;
}

void MyWoundCut::Press() {
  // The cut answers only while the tool that makes it is in hand (its
  // selected look switches this collider on), not to any stroke on the screen.
  auto* box = GetComponent<BoxCollider2D>();
  if (!box || !box->enabled()) return;
  initial = LocalHeight(stroke_.point());
  // A stroke must start above the end of the cut, so pressing further down cannot skip the part
  // between.
  if (currentBeginPoint < initial) {
    lastX = initial;
    canCut = true;
    if (hint) hint->SetActive(false);
  }
}

void MyWoundCut::Drag() {
  if (!canIntract || !canCut) return;
  currentX = LocalHeight(stroke_.point());
  // lastX moves only when the cut advances, so going sideways or back up changes nothing.
  if (!(lastX > currentX) || !mask) return;
  Transform* m = mask->transform();
  const Vec3 at = m->localPosition();
  // With the mark at 2, a stroke from 2.3 to 2.1 leaves the mask alone, and going on to 1.5 puts
  // mask and mark at 1.5. Once the mask is at 0 or below, the next lower drag takes the other
  // branch, which sets it to exactly 0 and finishes.
  if (at.y > 0 && currentX < currentBeginPoint) {
    m->SetLocalPosition({at.x, currentX, 0});
    lastX = maskX = currentBeginPoint = currentX;
  } else if (at.y < 0.1f) {
    m->SetLocalPosition({at.x, 0, 0});
    Finish();
  }
}

void MyWoundCut::Finish() {
  canIntract = false;
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (hint) hint->SetActive(false);
  onDone.Invoke();
}

void MyWoundCut::Release() {
  canCut = false;
  // The hint returns between strokes only while the cut is unfinished; after Finish it stays
  // hidden.
  if (hint) hint->SetActive(canIntract);
}
