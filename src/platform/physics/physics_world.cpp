#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/engine/behaviour.h"
#include "platform/physics/collider2d.h"

PhysicsWorld::PhysicsWorld(World&) {
  box2d_.SetContactListener(&buffer_);
  box2d_.SetContactFilter(&buffer_);
  box2d_.SetAllowSleeping(false);      // a sleeping pair would stop reporting stays
  box2d_.SetContinuousPhysics(false);  // nothing moves by velocity
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnPhase(FramePhase phase) {
  if (phase == FramePhase::PhysicsStep) Step();
}

// --- colliders ------------------------------------------------------------------

void PhysicsWorld::Add(Collider2D* collider) {
  if (collider->physicsId_ != 0) return;
  const uint32_t id = nextId_++;  // never reused, so a late Box2D event cannot name a newer collider
  collider->physicsId_ = id;
  bodies_.push_back(std::make_unique<ColliderBody>(box2d_, *collider, id));  // the newest id is the highest
  box2dChanged_ = true;
}

ColliderBody* PhysicsWorld::BodyOf(uint32_t id) const {
  auto it = std::lower_bound(bodies_.begin(), bodies_.end(), id, [](const auto& body, uint32_t i) { return body->id() < i; });
  return it != bodies_.end() && (*it)->id() == id ? it->get() : nullptr;
}

void PhysicsWorld::Remove(Collider2D* collider) {
  ColliderBody* body = BodyOf(collider->physicsId_);
  if (!body) return;
  OweExits(pairs_.Forget(body->id()));
  // Destroying the body makes Box2D end its contacts; those events name an id
  // that is gone and are dropped at the next step.
  std::erase_if(bodies_, [body](const auto& b) { return b.get() == body; });
  box2dChanged_ = true;
  collider->physicsId_ = 0;
}

Collider2D* PhysicsWorld::ColliderOf(const b2Fixture* fixture) const {
  ColliderBody* body = BodyOf(ContactBuffer::IdOf(fixture));
  return body ? &body->collider() : nullptr;
}

bool PhysicsWorld::Contains(const Collider2D* collider, Vec2 point) {
  ColliderBody* body = BodyOf(collider->physicsId());
  if (!body) return false;
  if (body->Sync()) box2dChanged_ = true;
  for (b2Fixture* f = body->body()->GetFixtureList(); f; f = f->GetNext())
    if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
  return false;
}

void PhysicsWorld::OnComponentDestroyed(Component* component) {
  auto* collider = GameObject::As<Collider2D>(component);
  if (!collider) return;
  Remove(collider);
  for (PendingExit& e : pendingExits_) {
    if (e.a == collider) e.a = nullptr;
    if (e.b == collider) e.b = nullptr;
  }
}

void PhysicsWorld::OnObjectDestroyed(GameObject* object) {
  // Its colliders are already removed; the other sides hear their exits now,
  // while the object can still be read.
  std::vector<PendingExit> now;
  std::erase_if(pendingExits_, [&](const PendingExit& e) {
    if (e.objectA != object && e.objectB != object) return false;
    now.push_back(e);
    return true;
  });
  for (const PendingExit& e : now) DeliverPair(Contact::Exit, e.objectA, e.objectB);
}

// --- the step -------------------------------------------------------------------

void PhysicsWorld::Sync() {
  for (const auto& body : bodies_)
    if (body->Sync()) box2dChanged_ = true;
}

void PhysicsWorld::Step() {
  Sync();
  // Bodies never move by velocity, so the solver would only spend time (one
  // island per body) leaving them where they are: a step of no length finds
  // and updates the contacts, which is all the game needs. When no body came,
  // went, moved or changed shape since the last step, that step found every
  // contact there is and another would find the same again.
  if (box2dChanged_) {
    box2d_.Step(0, 1, 1);
    box2dChanged_ = false;
  }
  buffer_.TakeInto(events_);
  std::erase_if(events_, [this](const ContactEvent& e) { return !BodyOf(e.a) || !BodyOf(e.b); });
  pairs_.Apply(events_, began_, ended_);
  OweExits(ended_);
  DeliverEnters();
  DeliverStays();
  DeliverExits();
}

void PhysicsWorld::OweExits(const std::vector<ColliderPair>& pairs) {
  for (const ColliderPair& pair : pairs) {
    Collider2D& a = ColliderWith(pair.a);
    Collider2D& b = ColliderWith(pair.b);
    pendingExits_.push_back({&a, &b, a.gameObject(), b.gameObject()});
  }
}

void PhysicsWorld::DeliverEnters() {
  for (const ColliderPair& pair : began_) {
    if (!pairs_.Touching(pair)) continue;  // switched off by an earlier callback
    Collider2D* a = &ColliderWith(pair.a);
    Collider2D* b = &ColliderWith(pair.b);
    // Switched off and on again since the last step: the old touch ends first.
    auto old = std::find_if(pendingExits_.begin(), pendingExits_.end(), [&](const PendingExit& e) {
      return (e.a == a && e.b == b) || (e.a == b && e.b == a);
    });
    if (old != pendingExits_.end()) {
      const PendingExit e = *old;
      pendingExits_.erase(old);
      DeliverPair(Contact::Exit, e.objectA, e.objectB);
      if (!pairs_.Touching(pair)) continue;
    }
    // A side whose destruction is asked for starts no touch (and so owes no exit).
    if (a->gameObject()->destroyed() || b->gameObject()->destroyed()) continue;
    pairs_.Announce(pair);
    DeliverPair(Contact::Enter, a->gameObject(), b->gameObject());
  }
}

void PhysicsWorld::DeliverStays() {
  pairs_.Announced(stays_);  // a copy: callbacks may switch colliders off
  for (const ColliderPair& pair : stays_) {
    if (!pairs_.Touching(pair)) continue;
    GameObject* a = ColliderWith(pair.a).gameObject();
    GameObject* b = ColliderWith(pair.b).gameObject();
    if (!a->destroyed() && !b->destroyed()) DeliverPair(Contact::Stay, a, b);
  }
}

void PhysicsWorld::DeliverExits() {
  // Exits owed by callbacks of this loop wait for the next step.
  std::vector<PendingExit> exits;
  exits.swap(pendingExits_);
  for (const PendingExit& e : exits) DeliverPair(Contact::Exit, e.objectA, e.objectB);
}

void PhysicsWorld::DeliverPair(Contact kind, GameObject* a, GameObject* b) {
  Deliver(kind, a, b);
  Deliver(kind, b, a);
}

void PhysicsWorld::Deliver(Contact kind, GameObject* receiver, GameObject* other) {
  if (!receiver || receiver->destroyed() || !receiver->activeInHierarchy()) return;
  if (receivers_.size() == delivering_) receivers_.push_back(std::make_unique<std::vector<Behaviour*>>());
  std::vector<Behaviour*>& behaviours = *receivers_[delivering_];
  receiver->GetComponents(behaviours);
  struct Depth {
    size_t& n;
    explicit Depth(size_t& d) : n(d) { ++n; }
    ~Depth() { --n; }
  } depth(delivering_);
  for (Behaviour* b : behaviours) {
    if (receiver->destroyed()) return;  // destroyed by one of its own callbacks
    if (!b->isActiveAndEnabled()) continue;
    switch (kind) {
      case Contact::Enter: b->OnTriggerEnter2D(other); break;
      case Contact::Stay: b->OnTriggerStay2D(other); break;
      case Contact::Exit: b->OnTriggerExit2D(other); break;
    }
  }
}
