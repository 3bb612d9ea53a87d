/*
 * Builds the world-to-pixel matrix of a view and converts points between world, viewport and
 * screen space. World conversions take a fresh view() on each call, so no view is cached here.
 * While enabled, a camera is listed with the RenderWorld, which main() and MainView() ask for the
 * one to look through.
 */
#include "platform/render/camera.h"

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/render_world.h"

VT_REGISTER(Camera)

Affine2D CameraView::WorldToPixels(int w, int h) const {
  Affine2D m;
  // The view must not have zero size. With the default view and a 1920 x 1080 target both scales
  // are 100: the camera's own position lands on pixel (960, 540), and a point 5.4 units above it
  // on row 0.
  const float sx = static_cast<float>(w) / width(), sy = static_cast<float>(h) / height();
  m.a = sx;
  m.d = -sy;
  m.tx = 0.5f * static_cast<float>(w) - position.x * sx;
  m.ty = 0.5f * static_cast<float>(h) + position.y * sy;
  return m;
}

Camera::Camera(const Camera& other)
    : Component(other), orthographicSize(other.orthographicSize), backgroundColor(other.backgroundColor) {}

void Camera::Reflect(Reflector<Camera>& r) {
  r.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main() {
  World* world = World::CurrentOrNull();
  RenderWorld* render = world ? world->FindModule<RenderWorld>() : nullptr;
  return render ? render->mainCamera() : nullptr;
}

float Camera::aspect() const { return Screen::aspect(); }
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

CameraView Camera::view() const {
  CameraView v;
  v.position = transform()->position();
  v.orthographicSize = orthographicSize;
  v.aspect = aspect();
  return v;
}

// With the default view, (1, 0.5, 10) gives x = 9.6, the right edge, and z = -10 + 10 = 0.
Vec3 Camera::ViewportToWorldPoint(Vec3 p) const {
  const CameraView v = view();
  return {v.position.x + (p.x - 0.5f) * v.width(), v.position.y + (p.y - 0.5f) * v.height(), v.position.z + p.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
  const CameraView v = view();
  return {(w.x - v.position.x) / v.width() + 0.5f, (w.y - v.position.y) / v.height() + 0.5f, w.z - v.position.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 p) const {
  return {p.x * static_cast<float>(pixelWidth()), p.y * static_cast<float>(pixelHeight()), p.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Vec3 Camera::WorldToScreenPoint(Vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

void Camera::OnEnable() { gameObject()->world().Module<RenderWorld>().AddCamera(this); }
void Camera::OnDisable() {
  if (auto* r = gameObject()->world().FindModule<RenderWorld>()) r->RemoveCamera(this);
}
// Asks for removal again, since AddCamera was handed a raw pointer to this object.
void Camera::OnDestroy() { OnDisable(); }

CameraView MainView() {
  if (Camera* c = Camera::main()) return c->view();
  CameraView v;
  v.aspect = Screen::aspect();
  return v;
}
