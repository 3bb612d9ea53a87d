#pragma once
// A visible part of the user interface (a picture or a text) drawn in its
// RectTransform's rectangle. Its colour is what tweens and fades change; a
// button's tint is applied on top of it, so the two never fight.
#include "platform/engine/color_target.h"
#include "platform/engine/component.h"
#include "platform/render/camera.h"
#include "platform/render/draw_types.h"
#include "platform/render/draw_source.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/transform_chain.h"

class Canvas;

class Graphic : public Component, public ColorTarget, public DrawSource {
  VT_COMPONENT(Graphic, Component)
  static constexpr TypeInfo::UiRole kUiRole = TypeInfo::UiRole::Graphic;

  static void Reflect(Reflector<Graphic>& r);

  Color color = Color::white();
  bool raycastTarget = true;  // takes pointer events at its rectangle

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  Color tint() const { return tint_; }
  void SetTint(Color t) { tint_ = t; }

  RectTransform* rectTransform() const;
  // The rectangle drawn and hit, in local units (a plain transform gets 100 x 100).
  LocalRect localRect() const;
  Canvas* canvas() const;
  // Whether the screen point (pixels, origin bottom left) falls inside its rectangle.
  bool ContainsScreenPoint(Vec2 screen) const;
  // The same, with the view of its canvas already known.
  bool ContainsScreenPoint(Vec2 screen, const CameraView& view) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Graphic() = default;
  Graphic(const Graphic& other);
  Color drawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
  }

 private:
  Color tint_ = Color::white();
  // What a hit test reads of the transforms above: the way from world to
  // local units and the rectangle. The pointer is tested every frame it
  // moves, and most of the interface stands still meanwhile, so they are kept
  // until one of those transforms moves, turns, resizes or changes parent.
  struct HitShape {
    TransformChain chain;
    bool flat = false;  // squashed to a line or a point: nothing hits it
    Affine2D worldToLocal;
    LocalRect rect;
  };
  mutable HitShape hitShape_;
};
