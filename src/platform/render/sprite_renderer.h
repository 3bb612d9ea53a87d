#pragma once
// A picture in the world: drawn centred on its object, one world unit per 100
// pixels of the picture, turned and scaled with the object (a negative scale
// mirrors it), in the order of its sortingOrder.
#include "platform/assets/sprite_field.h"
#include "platform/engine/color_target.h"
#include "platform/engine/component.h"
#include "platform/render/draw_source.h"

class SpriteRenderer : public Component, public ColorTarget, public DrawSource {
  VT_COMPONENT(SpriteRenderer, Component)

  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer& other);
  static void Reflect(Reflector<SpriteRenderer>& r);

  Sprite* sprite = nullptr;
  Color color = Color::white();
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  // The picture's rectangle in world units (centre and size), as placed now.
  Vec3 boundsCenter() const;
  Vec2 boundsSize() const;

  int drawOrder() const override { return sortingOrder; }
  void Emit(DrawList& list) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};
