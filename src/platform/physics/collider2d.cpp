/*
 * Ties a collider's enabled time to its presence in the physics world, which then answers its
 * point test.
 */
#include "platform/physics/collider2d.h"

#include <atomic>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

VT_REGISTER(Collider2D)

namespace {
std::atomic<uint64_t> g_nextSerial{1};
}  // namespace

Collider2D::Collider2D() : serial_(g_nextSerial++) {}
// A copy draws its own serial and keeps physicsId_ at 0: PhysicsWorld::Add ignores a collider
// whose id is already set, so a copied id would leave it without a body.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), offset(other.offset), isTrigger(other.isTrigger), serial_(g_nextSerial++) {}

void Collider2D::Reflect(Reflector<Collider2D>& r) {
  r.Field("offset", &Collider2D::offset)
      .Field("isTrigger", &Collider2D::isTrigger)
      .Property("enabled", &Component::enabled, &Component::SetEnabled);
}

void Collider2D::OnEnable() { gameObject()->world().Module<PhysicsWorld>().Add(this); }

void Collider2D::OnDisable() {
  if (auto* physics = gameObject()->world().FindModule<PhysicsWorld>()) physics->Remove(this);
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  // Without an object or a physics world the answer is false.
  auto* physics = gameObject() ? gameObject()->world().FindModule<PhysicsWorld>() : nullptr;
  return physics && physics->Contains(this, point);
}
