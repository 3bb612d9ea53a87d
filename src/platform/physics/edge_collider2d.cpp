#include "platform/physics/edge_collider2d.h"

VT_REGISTER(EdgeCollider2D)

void EdgeCollider2D::Reflect(Reflector<EdgeCollider2D>& r) { r.Field("points", &EdgeCollider2D::points); }

void EdgeCollider2D::LocalOutline(std::vector<Vec2>& out) const {
  out.clear();
  for (Vec2 p : points) out.push_back(p + offset);
}
