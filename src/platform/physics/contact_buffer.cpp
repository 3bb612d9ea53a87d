#include "platform/physics/contact_buffer.h"

void ContactBuffer::Record(b2Contact* contact, bool begin) {
  events_.push_back({begin, IdOf(contact->GetFixtureA()), IdOf(contact->GetFixtureB())});
}

bool ContactBuffer::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  // Each body carries its object; two colliders of one object never meet.
  return a->GetBody()->GetUserData().pointer != b->GetBody()->GetUserData().pointer;
}

void ContactBuffer::TakeInto(std::vector<ContactEvent>& out) {
  out.clear();
  out.swap(events_);  // the two lists trade storage, so steps do not allocate
}
