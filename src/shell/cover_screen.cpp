/*
 * Stretches a picture separately along each axis until it covers its canvas, or the camera's view
 * when its transform is not a RectTransform. Both paths take their factors from ScaleFor and set
 * the local scale outright instead of multiplying it.
 */
#include "shell/cover_screen.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

VT_REGISTER(CoverScreen)

void CoverScreen::Reflect(Reflector<CoverScreen>& r) { r.Method("Resize", &CoverScreen::Resize); }

Vec2 CoverScreen::ScaleFor(Vec2 size, Vec2 canvas) {
  // A picture without a size keeps scale 1, which also avoids dividing by zero.
  if (size.x <= 0 || size.y <= 0) return {1, 1};
  // A 1920 x 1080 picture on a 2520 x 1080 canvas gets {1.3125, 1}.
  return {std::max(1.0f, canvas.x / size.x), std::max(1.0f, canvas.y / size.y)};
}

void CoverScreen::Update() {
  if (screen_.Changed()) Resize();
}

void CoverScreen::Resize() {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) {
    // A backdrop sprite in the world: the camera's view is what to cover.
    ScreenFit fit;
    Vec2 size;
    if (!ScreenFit::SpriteSizeOf(*this, size) || !ScreenFit::Current(fit)) return;
    const Vec2 s = ScaleFor(size, {fit.viewWidth(), fit.viewHeight});
    transform()->SetLocalScale({s.x, s.y, 1});
    return;
  }
  const Vec2 s = ScaleFor(rt->size(), ScreenFit::CanvasSizeOf(*this));
  rt->SetLocalScale({s.x, s.y, 1});
}
