#pragma once
// The shape an object has for trigger contacts, line casts and pointer hits.
// A collider follows its object's world pose (position, z turn, scale and
// mirroring, under a canvas too); the physics world moves it before each step
// and before each query.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class Collider2D : public Component {
  VT_COMPONENT(Collider2D, Component)

  Vec2 offset;           // shifts the shape in the object's local space
  bool isTrigger = false;

  // The outline in the object's local space, offset included: a closed
  // polygon (a box) or an open line (an edge collider).
  virtual void LocalOutline(std::vector<Vec2>& points) const = 0;
  // Is this still the outline LocalOutline gives? Asked of every collider at
  // every step, so it builds nothing.
  virtual bool HasOutline(const std::vector<Vec2>& points) const = 0;
  virtual bool closed() const = 0;

  // Does the collider, where its object is now, contain this world point?
  bool OverlapPoint(Vec2 point) const;

  // Order of making, for "the later one is on top" when nothing else decides.
  uint64_t serial() const { return serial_; }
  // Set while the physics world holds a body for it; 0 otherwise.
  uint32_t physicsId() const { return physicsId_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Collider2D>& r);

 protected:
  Collider2D();
  Collider2D(const Collider2D& other);

 private:
  friend class PhysicsWorld;
  uint64_t serial_;
  uint32_t physicsId_ = 0;
};
