#pragma once
// A rectangle of `size` centred on `offset`, in the object's local units.
#include <array>

#include "platform/physics/collider2d.h"

class BoxCollider2D : public Collider2D {
  VT_COMPONENT(BoxCollider2D, Collider2D)

  BoxCollider2D() = default;
  BoxCollider2D(const BoxCollider2D& other) = default;

  Vec2 size{1, 1};

  void LocalOutline(std::vector<Vec2>& points) const override;
  bool HasOutline(const std::vector<Vec2>& points) const override;
  bool closed() const override { return true; }

  static void Reflect(Reflector<BoxCollider2D>& r);

 private:
  std::array<Vec2, 4> Corners() const;
};
