/*
 * Refits the object's sprite to the view's width when the screen size changes; without a sprite,
 * main camera or screen size, the old scale stays.
 */
#include "shell/scale_width_to_screen_width.h"

#include "shell/screen_fit.h"

VT_REGISTER(ScaleWidthToScreenWidth)

void ScaleWidthToScreenWidth::Reflect(Reflector<ScaleWidthToScreenWidth>& r) { r.Method("Resize", &ScaleWidthToScreenWidth::Resize); }

void ScaleWidthToScreenWidth::Update() {
  if (screen_.Changed()) Resize();
}

void ScaleWidthToScreenWidth::Resize() {
  ScreenFit fit;
  Vec2 size;
  if (!ScreenFit::SpriteSizeOf(*this, size) || !ScreenFit::Current(fit)) return;
  transform()->SetLocalScale(fit.ToWidth(size));
}
