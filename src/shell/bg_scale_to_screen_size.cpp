/*
 * Scales the object's sprite to fill the current view, at start and again when the watched screen
 * changes, and keeps the old scale when either size is unavailable.
 */
#include "shell/bg_scale_to_screen_size.h"

#include "shell/screen_fit.h"

VT_REGISTER(BgScaleToScreenSize)

void BgScaleToScreenSize::Reflect(Reflector<BgScaleToScreenSize>& r) { r.Method("Resize", &BgScaleToScreenSize::Resize); }

void BgScaleToScreenSize::Update() {
  if (screen_.Changed()) Resize();
}

void BgScaleToScreenSize::Resize() {
  ScreenFit fit;
  Vec2 size;
  if (!ScreenFit::SpriteSizeOf(*this, size) || !ScreenFit::Current(fit)) return;
  transform()->SetLocalScale(fit.Fill(size));
}
