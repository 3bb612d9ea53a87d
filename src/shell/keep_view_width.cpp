/*
 * Raises the camera's orthographic size when the screen is too narrow for the minimum width. Awake
 * stores the camera's original size, and every resize starts from that value, so the view returns
 * to it once the screen is wide enough.
 */
#include "shell/keep_view_width.h"

#include <algorithm>

#include "platform/render/camera.h"

VT_REGISTER(KeepViewWidth)

void KeepViewWidth::Reflect(Reflector<KeepViewWidth>& r) {
  r.Field("minViewWidth", &KeepViewWidth::minViewWidth).Method("Resize", &KeepViewWidth::Resize);
}

float KeepViewWidth::SizeFor(float designedSize, float minWidth, float aspect) {
  if (aspect <= 0) return designedSize;
  // The size is half the view's height, so the width is 2 * size * aspect: a width of 19.2 needs
  // size 7.2 at 4:3 but only 5.4 at 16:9.
  return std::max(designedSize, minWidth / (2 * aspect));
}

// Before anything starts, so anchors and fitted sprites see the final view.
void KeepViewWidth::Awake() {
  if (Camera* camera = GetComponent<Camera>()) designedSize_ = camera->orthographicSize;
  Resize();
  screen_.Changed();
}

void KeepViewWidth::Update() {
  if (screen_.Changed()) Resize();
}

void KeepViewWidth::Resize() {
  Camera* camera = GetComponent<Camera>();
  if (!camera || designedSize_ <= 0) return;
  camera->orthographicSize = SizeFor(designedSize_, minViewWidth, camera->aspect());
}
