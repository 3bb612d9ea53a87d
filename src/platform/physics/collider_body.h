#pragma once
// The Box2D body of one enabled collider. Its pose is the object's world
// position and z turn; what is left of the object's world matrix (scale,
// mirroring, the shear of a turned parent with uneven scale) is baked into the
// fixtures, which are rebuilt only when that or the collider's outline changes.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

class Collider2D;

class ColliderBody {
 public:
  ColliderBody(b2World& world, Collider2D& collider, uint32_t id);
  ~ColliderBody();
  ColliderBody(const ColliderBody&) = delete;
  ColliderBody& operator=(const ColliderBody&) = delete;

  // Brings the body to where its object is now; cheap when nothing moved.
  // True when it moved the body or rebuilt its fixtures.
  bool Sync();

  uint32_t id() const { return id_; }
  Collider2D& collider() const { return collider_; }
  b2Body* body() const { return body_; }

 private:
  uint64_t ChainStamp() const;
  bool Follow(uint64_t stamp);  // Sync once something changed
  void Rebuild();

  b2World& world_;
  Collider2D& collider_;
  uint32_t id_;
  b2Body* body_ = nullptr;
  uint64_t stamp_ = 0;          // of the transform chain at the last Sync
  std::vector<Vec2> outline_;   // the local outline the fixtures were made from
  float s11_ = 0, s12_ = 0, s22_ = 0;  // the scale part baked into the fixtures
  bool built_ = false;
};
