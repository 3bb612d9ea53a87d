/*
 * Turns pointer events on one stitch point into shared state on its MyDrawStitch. A press names
 * the start point, entering another point names the end and leaving clears it; every handler does
 * nothing while the game is not running or no manager is set.
 */
#include "procedure/wound/my_stitch_collider.h"

#include "procedure/wound/my_draw_stitch.h"
#include "shell/my_constants.h"
#include "surgery/pointer_stroke.h"

VT_REGISTER(MyStitchCollider)

void MyStitchCollider::Reflect(Reflector<MyStitchCollider>& r) {
  r.Field("stitchesManager", &MyStitchCollider::stitchesManager);
}

void MyStitchCollider::OnMouseDown() {
  if (!MyConstants::IS_GAME_RUNNING || !stitchesManager) return;
  stitchesManager->startCollider = gameObject();
  stitchesManager->drawLine = true;
}

void MyStitchCollider::OnMouseEnter() {
  if (!MyConstants::IS_GAME_RUNNING || !stitchesManager) return;
  stitchesManager->canDraw = true;
  // The point a stitch began on is not taken as its own end; re-entering it leaves endCollider as
  // it was.
  if (stitchesManager->startCollider != gameObject()) stitchesManager->endCollider = gameObject();
}

void MyStitchCollider::OnMouseExit() {
  // A finger that lifts leaves the point too; the stitch still ends on it.
  if (!MyConstants::IS_GAME_RUNNING || !stitchesManager || PointerLifted()) return;
  stitchesManager->canDraw = false;
  stitchesManager->endCollider = nullptr;
}
