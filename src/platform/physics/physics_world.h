#pragma once
// The world's colliders in Box2D and their trigger contacts. Each fixed step:
// bodies follow their objects, Box2D steps once, and then (never inside Box2D)
// the contacts are delivered to the behaviours of both objects: all enters,
// then stays for every touching pair, then exits.
//
// A pair also exits when either collider is switched off, its object
// deactivated or destroyed. Exits of a switched-off collider wait for the next
// step like any other. When an object is destroyed it hears nothing more; the
// other side hears its exit at once, while the destroyed object can still be
// read (name, tag), since by the next step it is gone.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/engine/world.h"
#include "platform/physics/collider_body.h"
#include "platform/physics/contact_buffer.h"
#include "platform/physics/trigger_pairs.h"

class Collider2D;

class PhysicsWorld : public WorldModule {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void OnPhase(FramePhase phase) override;
  void OnObjectDestroyed(GameObject* object) override;
  void OnComponentDestroyed(Component* component) override;

  // A collider became active and enabled, or stopped being so.
  void Add(Collider2D* collider);
  void Remove(Collider2D* collider);

  // One fixed step: sync, step, deliver.
  void Step();
  // Brings every body to its object's current pose, for a query between steps.
  void Sync();

  b2World& box2d() { return box2d_; }
  Collider2D* ColliderOf(const b2Fixture* fixture) const;
  // Does this enabled collider, at its object's current pose, contain the point?
  bool Contains(const Collider2D* collider, Vec2 point);
  size_t colliderCount() const { return bodies_.size(); }

 private:
  enum class Contact { Enter, Stay, Exit };
  struct PendingExit {
    Collider2D* a;  // null once the collider itself is gone
    Collider2D* b;
    GameObject* objectA;
    GameObject* objectB;
  };

  ColliderBody* BodyOf(uint32_t id) const;  // null once the collider is gone
  Collider2D& ColliderWith(uint32_t id) const { return BodyOf(id)->collider(); }
  void Deliver(Contact kind, GameObject* receiver, GameObject* other);
  void DeliverPair(Contact kind, GameObject* a, GameObject* b);
  void OweExits(const std::vector<ColliderPair>& pairs);
  void DeliverEnters();
  void DeliverStays();
  void DeliverExits();

  b2World box2d_{b2Vec2(0, 0)};
  ContactBuffer buffer_;
  TriggerPairs pairs_;
  std::vector<std::unique_ptr<ColliderBody>> bodies_;  // in id order: steps are deterministic
  uint32_t nextId_ = 1;
  bool box2dChanged_ = false;  // a body came, went, moved or was rebuilt since the last Box2D step
  std::vector<PendingExit> pendingExits_;
  // Scratch lists of a step.
  std::vector<ContactEvent> events_;
  std::vector<ColliderPair> began_, ended_;
  std::vector<ColliderPair> stays_;  // the touching pairs as the stay callbacks began
  // The receiving behaviours of each delivery under way: a callback that
  // tears an object down delivers exits inside a delivery.
  // Each list keeps its place while deeper ones are added.
  std::vector<std::unique_ptr<std::vector<Behaviour*>>> receivers_;
  size_t delivering_ = 0;
};
