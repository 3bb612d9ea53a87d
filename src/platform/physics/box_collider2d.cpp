/*
 * Derives the rectangle's corners from size and offset on each call, so the outline handed out and
 * the one compared always agree.
 */
#include "platform/physics/box_collider2d.h"

#include <algorithm>

VT_REGISTER(BoxCollider2D)

void BoxCollider2D::Reflect(Reflector<BoxCollider2D>& r) { r.Field("size", &BoxCollider2D::size); }

std::array<Vec2, 4> BoxCollider2D::Corners() const {
  // Corners run from (-h.x, -h.y): size (2, 1) at offset (1, 0) gives (0, -0.5), (2, -0.5), (2,
  // 0.5), (0, 0.5).
  const Vec2 h = size * 0.5f;
  return {offset + Vec2(-h.x, -h.y), offset + Vec2(h.x, -h.y), offset + Vec2(h.x, h.y), offset + Vec2(-h.x, h.y)};
}

void BoxCollider2D::LocalOutline(std::vector<Vec2>& points) const {
  const std::array<Vec2, 4> corners = Corners();
  points.assign(corners.begin(), corners.end());
}

bool BoxCollider2D::HasOutline(const std::vector<Vec2>& points) const {
  const std::array<Vec2, 4> corners = Corners();
  return std::equal(corners.begin(), corners.end(), points.begin(), points.end());
}
