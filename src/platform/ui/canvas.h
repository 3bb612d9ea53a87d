#pragma once
// The root of a user interface. It lies in front of the camera at a depth of
// planeDistance (10), matching the screen: its height is 1080 canvas units
// (the reference height) and its width 1080 x the screen's aspect, so a
// canvas unit is one pixel of a 1080-pixel-high screen (unless minWidth keeps
// it wider). Its objects have real world positions and meet world sprites in
// trigger contacts.
//
// Everything below a canvas draws at the canvas's sortingOrder, in hierarchy
// order (parents first, later siblings on top).
#include "platform/engine/component.h"
#include "platform/render/camera.h"
#include "platform/render/draw_source.h"
#include "platform/ui/transform_chain.h"

class RectTransform;

class Canvas : public Component, public DrawSource {
  VT_COMPONENT(Canvas, Component)
  static constexpr TypeInfo::UiRole kUiRole = TypeInfo::UiRole::Canvas;

  Canvas() = default;
  Canvas(const Canvas& other);
  static void Reflect(Reflector<Canvas>& r);

  int sortingOrder = 0;
  Vec2 referenceResolution{1920, 1080};
  float planeDistance = 10;
  Camera* worldCamera = nullptr;  // none: the main camera
  // Canvas units always kept across, however narrow the screen (0: none): a
  // screen narrower than that (4:3, 16:10 for 1920) sees the canvas taller
  // instead, so a layout drawn for a wide screen stays whole, only smaller.
  float minWidth = 0;
  bool overrideSorting = false;   // a canvas inside another one uses its own order only when set

  // No canvas above it: it follows the screen and the camera.
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The canvas's size in canvas units on a screen of this aspect (width / height).
  Vec2 SizeFor(float aspect) const;
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // Canvas units per world unit is 1 / (this); world units per canvas unit.
  float worldUnitsPerCanvasUnit() const;
  CameraView view() const;
  // Places and sizes a root canvas for the current screen and camera; does
  // nothing when nothing changed.
  void Refresh() { Refresh(nullptr); }
  // The main camera (Camera::main()) and its view, asked once for a run of refreshes.
  struct MainCamera {
    const Camera* camera;
    CameraView view;
  };
  // The same with the main camera already known (null: ask for it); true
  // when it moved or resized the canvas.
  bool Refresh(const MainCamera* main);
  // Whether a refresh would change nothing, known at a glance (mainCamera:
  // Camera::main(); aspect: the screen's width / height): no transform
  // anywhere has changed since the last refresh that changed nothing, and it
  // would see the same camera, lens, screen and settings. False says
  // nothing: a refresh has to look.
  bool Unchanged(const Camera* mainCamera, float aspect) const {
    // Unchanged transforms leave the camera where it was and the canvas's chain as it was.
    if (!settled_.valid || settled_.transformChanges != Transform::changes()) return false;
    const Camera* camera = worldCamera ? worldCamera : mainCamera;
    if (camera != settled_.camera || (camera && camera->orthographicSize != settled_.view.orthographicSize)) return false;
    return aspect == settled_.view.aspect && planeDistance == settled_.planeDistance && SizeFor(aspect).y == settled_.height;
  }

  bool SortingGroupOrder(int& order) const override;
  void Emit(DrawList&) override {}
  bool HidesChildrenWhenOff() const override { return true; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // What the last refresh that changed nothing read: the view (of which
  // camera), the reference height, the plane distance and the transforms from
  // the canvas up to its root with how often each changed. While all of them
  // stay the same a refresh would change nothing again, so it is skipped.
  struct Settled {
    bool valid = false;
    CameraView view;
    const Camera* camera = nullptr;  // null: none, the view of no camera
    unsigned long long transformChanges = 0;  // Transform::changes() then
    float height = 0, planeDistance = 0;
    TransformChain chain;
    // Keeps what a refresh read (not kept when the chain is too deep).
    void Take(const CameraView& v, const Camera* c, float h, float plane, const Transform* t);
    bool Same(const CameraView& v, float h, float plane, const Transform* t) const;
  };
  Settled settled_;
  bool warned_ = false;
};
