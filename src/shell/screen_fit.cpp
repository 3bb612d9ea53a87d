/*
 * Turns the camera's view and a sprite's unscaled size into a local scale. Callers first fetch
 * both through Current and SpriteSizeOf, and use the results only when both return true, since a
 * failure leaves the output unset.
 */
#include "shell/screen_fit.h"

#include <algorithm>

#include "platform/assets/sprite.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"

Vec3 ScreenFit::ToWidth(Vec2 s) const {
  // A view 10 high at aspect 0.5 is 5 wide, so a sprite 2 wide gets k = 2.5. A sprite without
  // width keeps factor 1 instead of dividing by zero.
  const float k = s.x > 0 ? viewWidth() / s.x : 1;
  return {k, k, 0};
}

Vec3 ScreenFit::ToHeight(Vec2 s) const {
  const float k = s.y > 0 ? viewHeight / s.y : 1;
  return {k, k, 0};
}

Vec3 ScreenFit::Fill(Vec2 s) const {
  return {s.x > 0 ? viewWidth() / s.x : 1, s.y > 0 ? viewHeight / s.y : 1, 1};
}

bool ScreenFit::Current(ScreenFit& out) {
  Camera* camera = Camera::main();
  if (!camera || Screen::height() <= 0) return false;
  out.viewHeight = 2 * camera->orthographicSize;
  out.aspect = Screen::aspect();
  return true;
}

Vec2 ScreenFit::CanvasSizeOf(const Behaviour& b) {
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
  Canvas* canvas = b.gameObject()->GetComponentInParent<Canvas>();
  if (!canvas) return {1080 * aspect, 1080};
  return canvas->rootCanvas()->SizeFor(aspect);
}

bool ScreenFit::SpriteSizeOf(const Behaviour& b, Vec2& size) {
  auto* renderer = b.GetComponent<SpriteRenderer>();
  if (!renderer || !renderer->sprite) return false;
  size = renderer->sprite->size();
  return true;
}

bool ScreenWatch::Changed() {
  // The stored size starts at -1 by -1, which no real screen matches, so the first call reports a
  // change.
  if (Screen::width() == width_ && Screen::height() == height_) return false;
  width_ = Screen::width();
  height_ = Screen::height();
  return true;
}
