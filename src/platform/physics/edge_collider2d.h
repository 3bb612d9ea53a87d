#pragma once
// An open line through `points` (local space, shifted by `offset`). It has no
// inside: it touches boxes it crosses or lies in, not other edges, and never
// contains a point.
#include "platform/physics/collider2d.h"

class EdgeCollider2D : public Collider2D {
  VT_COMPONENT(EdgeCollider2D, Collider2D)

  EdgeCollider2D() = default;
  EdgeCollider2D(const EdgeCollider2D& other) = default;

  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

  void LocalOutline(std::vector<Vec2>& out) const override;
  bool HasOutline(const std::vector<Vec2>& outline) const override;
  bool closed() const override { return false; }

  static void Reflect(Reflector<EdgeCollider2D>& r);
};
