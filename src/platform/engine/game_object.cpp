/*
 * Keeps an object's components and answers look-ups by type, name and tag. The AddComponent
 * overloads all end in Attach, which sets the owner and records the type before the world is told.
 * Components marked destroyed can still be in the list, so look-ups and messages pass over them.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/log.h"
#include "platform/engine/world.h"

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::NoteType(Component* c) {
  const TypeInfo& type = c->Type();
  // Set only if the registered type describes c's exact class; otherwise null, and CastTo has to
  // find out for itself.
  c->ownType_ = type.cppType == &typeid(*c) ? &type : nullptr;
  // One bit per role, so role 2 sets the value 4. The field is an unsigned char, which limits
  // UiRole to values 0 to 7.
  uiRoles_ |= static_cast<unsigned char>(1u << static_cast<unsigned>(type.uiRole));
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  t->owner_ = this;
  NoteType(t.get());
  transform_ = t.get();
  // Slot 0 belongs to the Transform. Replacing it deletes the old one, so pointers to that must
  // not be used afterwards.
  if (components_.empty()) components_.push_back(std::move(t));
  else components_[0] = std::move(t);
}

GameObject* GameObject::parent() const {
  return transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

bool GameObject::persistent() const {
  return transform_->root()->gameObject() == world_->persistentRoot_;
}

void GameObject::SetActive(bool active) {
  // Setting the same value again does not reach the world.
  if (activeSelf_ == active || tornDown_) return;
  activeSelf_ = active;
  world_->RefreshActive(this);
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  // IsA also matches derived types; the first match in the list wins.
  for (const auto& c : components_)
    if (!c->destroyed_ && c->Type().IsA(type)) return c.get();
  return nullptr;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  const TypeInfo* type = Types::Find(typeName);
  return type ? GetComponent(*type) : nullptr;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("AddComponent: " + type.name + " cannot be created by name");
    return nullptr;
  }
  return Attach(type.create());
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const TypeInfo* type = Types::Find(typeName);
  if (!type) {
    Log::Error("AddComponent: unknown component type \"" + std::string(typeName) + "\" on \"" + name_ + "\"");
    return nullptr;
  }
  return AddComponent(*type);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  // A component refused here is deleted with the parameter, so callers must expect null.
  if (!component || tornDown_) return nullptr;
  component->owner_ = this;
  NoteType(component.get());
  Component* raw = component.get();
  components_.push_back(std::move(component));
  world_->OnComponentAttached(raw);
  return raw;
}

void GameObject::SendMessage(const std::string& method, const Value& arg) {
  if (!activeInHierarchy_) return;
  // Goes by index and rereads the size, because a called method may add components and reallocate
  // the list.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (const MethodInfo* m = c->Type().FindMethod(method)) m->call(*c, arg);
  }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  World& w = World::Current();
  // A slash selects the path look-up, whose result may be inactive and is filtered here.
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* o = w.FindByPath(nameOrPath);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  return w.FindByName(nameOrPath, false);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* o : World::Current().AllObjects())
    if (o->activeInHierarchy() && o->tag_ == tag) return o;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* o : World::Current().AllObjects())
    if (o->activeInHierarchy() && o->tag_ == tag) out.push_back(o);
  return out;
}
