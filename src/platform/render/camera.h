#pragma once
// The orthographic camera that looks down the z axis at the world. Screen
// points are pixels from the bottom-left corner, y up, with z the depth in
// front of the camera; viewport points run from 0 to 1 across the view.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

// What a camera sees: the view rectangle around its position.
struct CameraView {
  Vec3 position{0, 0, -10};
  float orthographicSize = 5.4f;  // half the view height, in world units
  float aspect = 16.0f / 9.0f;    // view width / height

  float height() const { return 2 * orthographicSize; }
  float width() const { return height() * aspect; }
  // World to pixels of a target width x height, rows running down.
  Affine2D WorldToPixels(int width, int height) const;
};

class Camera : public Component {
  VT_COMPONENT(Camera, Component)

  Camera() = default;
  Camera(const Camera& other);
  static void Reflect(Reflector<Camera>& r);

  float orthographicSize = 5.4f;
  Color backgroundColor{0.12f, 0.12f, 0.16f, 1};

  // The camera tagged "MainCamera", else the first enabled one; null when
  // the world has none.
  static Camera* main();

  float aspect() const;       // of the screen
  int pixelWidth() const;
  int pixelHeight() const;
  CameraView view() const;

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

// The view of the main camera, or the default view when there is none.
CameraView MainView();
