/*
 * Draws a sprite centred on its object and reports the box it covers in the world. Enabling adds
 * the component to the world's RenderWorld and disabling or destroying removes it. Emit and
 * boundsSize both start from the sprite's size and the object's local-to-world matrix.
 */
#include "platform/render/sprite_renderer.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_world.h"

VT_REGISTER(SpriteRenderer)

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Component(other), ColorTarget(other), DrawSource(other), sprite(other.sprite), color(other.color),
      sortingOrder(other.sortingOrder), flipX(other.flipX), flipY(other.flipY) {}

void SpriteRenderer::Reflect(Reflector<SpriteRenderer>& r) {
  r.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}

Vec3 SpriteRenderer::boundsCenter() const { return transform()->position(); }

Vec2 SpriteRenderer::boundsSize() const {
  if (!sprite) return {};
  const Affine2D m = transform()->LocalToWorld();
  // A 2 by 1 picture turned a quarter has a = d = 0 and |b| = |c| = 1, so its box is 1 by 2.
  const Vec2 s = sprite->size();
  // The axis-aligned box around the turned picture.
  return {std::fabs(m.a) * s.x + std::fabs(m.c) * s.y, std::fabs(m.b) * s.x + std::fabs(m.d) * s.y};
}

void SpriteRenderer::Emit(DrawList& list) {
  if (!sprite || color.a <= 0) return;
  const Vec2 s = sprite->size();
  const LocalRect r{-0.5f * s.x, -0.5f * s.y, 0.5f * s.x, 0.5f * s.y};
  list.AddSprite(sprite, transform()->LocalToWorld(), r, {0, 0, 1, 1}, color, s, flipX, flipY);
}

void SpriteRenderer::OnEnable() { gameObject()->world().Module<RenderWorld>().Add(this); }
void SpriteRenderer::OnDisable() {
  // The module is looked up and may be null; then there is nothing to leave.
  if (auto* r = gameObject()->world().FindModule<RenderWorld>()) r->Remove(this);
}
void SpriteRenderer::OnDestroy() { OnDisable(); }
