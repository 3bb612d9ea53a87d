#include "platform/physics/box_collider2d.h"

VT_REGISTER(BoxCollider2D)

void BoxCollider2D::Reflect(Reflector<BoxCollider2D>& r) { r.Field("size", &BoxCollider2D::size); }

void BoxCollider2D::LocalOutline(std::vector<Vec2>& points) const {
  const Vec2 h = size * 0.5f;
  points.assign({offset + Vec2(-h.x, -h.y), offset + Vec2(h.x, -h.y), offset + Vec2(h.x, h.y), offset + Vec2(-h.x, h.y)});
}
