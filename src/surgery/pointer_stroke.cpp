/*
 * Converts the pointer into world points and follows the first finger as a stroke.
 * PointerWorldPoint reads the mouse position, while PointerLifted and PointerStroke read touch 0;
 * PointerStroke keeps its state between calls of Update.
 */
#include "surgery/pointer_stroke.h"

#include "platform/input/input.h"
#include "platform/render/camera.h"

Vec3 ScreenWorldPoint(Vec2 screen) {
  if (Camera* camera = Camera::main()) return camera->ScreenToWorldPoint({screen.x, screen.y, 10});
  return {};
}

Vec3 PointerWorldPoint() {
  const Vec3 mouse = Input::mousePosition();
  return ScreenWorldPoint({mouse.x, mouse.y});
}

bool PointerLifted() {
  if (Input::touchCount() == 0) return false;
  const TouchPhase phase = Input::GetTouch(0).phase;
  return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

PointerStroke::Phase PointerStroke::Update() {
  // The points keep their last values here; only the phase is reset.
  if (Input::touchCount() == 0) return phase_ = Phase::None;
  const Touch touch = Input::GetTouch(0);
  switch (touch.phase) {
    case TouchPhase::Began: phase_ = Phase::Began; break;
    case TouchPhase::Moved: phase_ = Phase::Moved; break;
    case TouchPhase::Stationary: phase_ = Phase::Held; break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: phase_ = Phase::Ended; break;
  }
  screen_ = touch.position;
  point_ = ScreenWorldPoint(screen_);
  // Later moves leave start_ alone, so start and point span the stroke.
  if (phase_ == Phase::Began) start_ = point_;
  return phase_;
}
