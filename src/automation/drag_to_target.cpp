/*
 * Moves a piece with the pointer while it is held and settles it either on its partner or back
 * home. The mouse handlers and the trigger handler share two flags: dragging lets the piece follow
 * and lets it arrive, and arrived shuts out further presses. Start must have run before a release,
 * which flies the piece back to the position noted there.
 */
#include "automation/drag_to_target.h"

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"

VT_REGISTER(DragToTarget)

namespace {
// Where the pointer is in the world, on the plane of the canvas.
constexpr float kPointerDepth = 10;
}  // namespace

void DragToTarget::Reflect(Reflector<DragToTarget>& r) {
  r.Field("targetTag", &DragToTarget::targetTag)
      .Field("onArrive", &DragToTarget::onArrive)
      .Field("returnSeconds", &DragToTarget::returnSeconds)
      .Field("dragging", &DragToTarget::dragging)
      .Field("arrived", &DragToTarget::arrived);
}

// Settings only: a copy starts out neither held nor placed.
DragToTarget::DragToTarget(const DragToTarget& other)
    : Behaviour(other), targetTag(other.targetTag), onArrive(other.onArrive), returnSeconds(other.returnSeconds) {}

void DragToTarget::Start() { home_ = transform()->localPosition(); }

void DragToTarget::OnMouseDown() {
  if (arrived) return;
  dragging = true;
  // A piece caught on its way home stops there.
  Tween::Cancel(gameObject(), TweenProperty::Position);
  FollowPointer();
}

void DragToTarget::OnMouseDrag() {
  if (dragging) FollowPointer();
}

void DragToTarget::OnMouseUp() {
  // Arriving clears dragging, so letting go afterwards does not send a placed piece home.
  if (!dragging) return;
  dragging = false;
  Tween::MoveLocal(gameObject(), home_, returnSeconds).Ease(Ease::OutBack);
}

void DragToTarget::OnTriggerEnter2D(GameObject* other) {
  // Only a held piece can arrive; one that brushes a partner while flying home is ignored.
  if (!dragging || arrived || !other->CompareTag(targetTag)) return;
  dragging = false;
  arrived = true;
  // The piece keeps its own z and takes only x and y, so its depth does not change.
  const float z = transform()->position().z;
  const Vec3 onTarget = other->transform()->position();
  transform()->SetPosition({onTarget.x, onTarget.y, z});
  onArrive.Invoke();
}

void DragToTarget::FollowPointer() {
  Camera* camera = Camera::main();
  if (!camera) return;
  Vec3 screen = Input::mousePosition();
  screen.z = kPointerDepth;
  const Vec3 world = camera->ScreenToWorldPoint(screen);
  transform()->SetPosition({world.x, world.y, transform()->position().z});
}
