#pragma once
// Box2D reports contacts from inside its step (and while bodies are being
// destroyed). Nothing of the game may run there, so the listener only writes
// down which colliders began or ended touching; the physics world reads the
// list after the step. The filter keeps the colliders of one object from
// touching each other.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

struct ContactEvent {
  bool begin;       // began touching; otherwise ended
  uint32_t a, b;    // collider ids (fixture user data)
};

class ContactBuffer : public b2ContactListener, public b2ContactFilter {
 public:
  void BeginContact(b2Contact* contact) override { Record(contact, true); }
  void EndContact(b2Contact* contact) override { Record(contact, false); }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  // Moves the events written since the last call, in the order they came, into out.
  void TakeInto(std::vector<ContactEvent>& out);

  static uint32_t IdOf(const b2Fixture* fixture) {
    return static_cast<uint32_t>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);  // Box2D has no const getter
  }

 private:
  void Record(b2Contact* contact, bool begin);
  std::vector<ContactEvent> events_;
};
