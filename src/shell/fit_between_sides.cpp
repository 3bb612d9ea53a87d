/*
 * Shrinks a group of objects by one shared factor, taken from the canvas width that is left after
 * the side room. Resize multiplies each object's current scale by the change since the last fit,
 * which applied_ remembers.
 */
#include "shell/fit_between_sides.h"

#include <algorithm>
#include <cmath>

#include "shell/screen_fit.h"

VT_REGISTER(FitBetweenSides)

void FitBetweenSides::Reflect(Reflector<FitBetweenSides>& r) {
  r.Field("content", &FitBetweenSides::content)
      .Field("width", &FitBetweenSides::width)
      .Field("sideRoom", &FitBetweenSides::sideRoom)
      .Method("Resize", &FitBetweenSides::Resize);
}

float FitBetweenSides::ScaleFor(float canvasWidth, float width, float sideRoom) {
  if (width <= 0) return 1;
  // With width 1240 and side room 700, a 1600 canvas gives 900 / 1240, about 0.73. The lower bound
  // also keeps applied_ above zero, which the division in Resize needs.
  return std::clamp((canvasWidth - sideRoom) / width, 0.3f, 1.0f);
}

void FitBetweenSides::Resize() {
  const float scale = ScaleFor(ScreenFit::CanvasSizeOf(*this).x, width, sideRoom);
  if (std::fabs(scale - applied_) < 1e-4f) return;
  // Relative to what was applied, so other fits of the same objects add up.
  const float k = scale / applied_;
  for (GameObject* o : content) {
    if (!o) continue;
    const Vec3 s = o->transform()->localScale();
    o->transform()->SetLocalScale({s.x * k, s.y * k, s.z});
  }
  applied_ = scale;
}
