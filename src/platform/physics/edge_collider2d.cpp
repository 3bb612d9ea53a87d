/*
 * Shifts the line's points by offset for the physics world, and compares them in place with an
 * earlier outline.
 */
#include "platform/physics/edge_collider2d.h"

VT_REGISTER(EdgeCollider2D)

void EdgeCollider2D::Reflect(Reflector<EdgeCollider2D>& r) { r.Field("points", &EdgeCollider2D::points); }

void EdgeCollider2D::LocalOutline(std::vector<Vec2>& out) const {
  out.clear();
  for (Vec2 p : points) out.push_back(p + offset);
}

bool EdgeCollider2D::HasOutline(const std::vector<Vec2>& outline) const {
  // The loop indexes outline by the count of points, so sizes must match first.
  if (outline.size() != points.size()) return false;
  for (size_t i = 0; i < points.size(); ++i)
    if (!(outline[i] == points[i] + offset)) return false;
  return true;
}
