/*
 * Answers a component's questions about its object and turns its enabled switch into lifecycle
 * work done by the world. Without an owner the getters fall back to null, an empty string or
 * false.
 */
#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

VT_REGISTER(Component)

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string none;
  return owner_ ? owner_->name() : none;
}

const std::string& Component::tag() const {
  static const std::string none;
  return owner_ ? owner_->tag() : none;
}

bool Component::CompareTag(std::string_view t) const { return owner_ && owner_->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed_;
}

void Component::SetEnabled(bool enabled) {
  // Setting the same value again must not reach the world, as hooks run once per change.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // An unattached component just keeps the flag.
  if (!owner_ || destroyed_) return;
  World& w = owner_->world();
  if (enabled) {
    // Inside a batch, waking waits for the end and covers the whole object; switching off is never
    // put off.
    if (w.batchDepth_ > 0) w.WakeAtEndBatch(owner_);
    else if (owner_->activeInHierarchy()) w.ActivateComponent(this);
  } else {
    w.DeactivateComponent(this);
  }
}

// Reference helpers for reflected fields.
Component* FindComponentOf(GameObject* object, const TypeInfo& type) { return object ? object->GetComponent(type) : nullptr; }
GameObject* OwnerOf(const Component* component) { return component ? component->gameObject() : nullptr; }
std::string TypeNameOf(const TypeInfo& type) { return type.name; }
std::string ObjectNameOf(const GameObject* object) { return object ? object->name() : "null"; }
