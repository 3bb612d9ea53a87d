/*
 * Refits the object's sprite to the view's height when the screen size changes; with no sprite,
 * main camera or screen size, the old scale stays.
 */
#include "shell/scale_height_to_screen_height.h"

#include "shell/screen_fit.h"

VT_REGISTER(ScaleHeightToScreenHeight)

void ScaleHeightToScreenHeight::Reflect(Reflector<ScaleHeightToScreenHeight>& r) { r.Method("Resize", &ScaleHeightToScreenHeight::Resize); }

void ScaleHeightToScreenHeight::Update() {
  if (screen_.Changed()) Resize();
}

void ScaleHeightToScreenHeight::Resize() {
  ScreenFit fit;
  Vec2 size;
  if (!ScreenFit::SpriteSizeOf(*this, size) || !ScreenFit::Current(fit)) return;
  transform()->SetLocalScale(fit.ToHeight(size));
}
