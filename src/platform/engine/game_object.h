#pragma once
// A scene object: a name, a tag, an active switch and its components, the
// first of which is always its Transform.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/engine/value.h"

class World;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  GameObject* parent() const;
  World& world() const { return *world_; }
  // Destroy has been asked for (the object goes at the end of the frame).
  bool destroyed() const { return destroyRequested_; }
  // Kept across scene loads.
  bool persistent() const;

  // c as a T, or null. When both T and c's own class are registered types the
  // reflection answers (a walk up c's registered bases); anything else (an
  // interface, a class derived without a type of its own) asks dynamic_cast.
  // T's type is looked up once, when the cast is made, for all the components
  // it is then asked about.
  template <class T> class CastTo {
   public:
    CastTo() {
      if constexpr (kRegistered) {
        const TypeInfo& type = T::StaticType();
        if (type.cppType == &typeid(T)) want_ = &type;
      }
    }
    T* operator()(Component* c) const {
      if constexpr (std::is_same_v<T, Component>) {
        return c;
      } else {
        if constexpr (kRegistered) {
          if (want_) {
            if (const TypeInfo* own = c->ownType_) return own->IsA(*want_) ? static_cast<T*>(c) : nullptr;
            const TypeInfo& have = c->Type();
            if (have.cppType == &typeid(*c)) return have.IsA(*want_) ? static_cast<T*>(c) : nullptr;
          }
        }
        return dynamic_cast<T*>(c);
      }
    }

   private:
    static constexpr bool kRegistered =
        !std::is_same_v<T, Component> && std::is_base_of_v<Component, T> && requires { T::StaticType(); };
    const TypeInfo* want_ = nullptr;
  };

  template <class T> T* GetComponent() const {
    const CastTo<T> as;
    for (const auto& c : components_)
      if (auto* t = as(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // The same into a list the caller keeps (emptied first).
  template <class T> void GetComponents(std::vector<T*>& out) const {
    out.clear();
    const CastTo<T> as;
    for (const auto& c : components_)
      if (auto* t = as(c.get()); t && !c->destroyed_) out.push_back(t);
  }
  template <class T> static T* As(Component* c) { return CastTo<T>()(c); }
  template <class T> static const T* As(const Component* c) { return As<T>(const_cast<Component*>(c)); }
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  Component* GetComponent(const TypeInfo& type) const;
  Component* GetComponent(std::string_view typeName) const;

  template <class T, class... Args> T* AddComponent(Args&&... args) {
    return static_cast<T*>(Attach(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
  }
  Component* AddComponent(const TypeInfo& type);
  // By registered type name; an unknown name is logged and adds nothing.
  Component* AddComponent(std::string_view typeName);
  Component* Attach(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Whether a component of that part in the UI walk was ever attached (it may
  // have gone since): an object without one is passed by at a glance.
  bool MayHaveUiRole(TypeInfo::UiRole role) const { return uiRoles_ & (1u << static_cast<unsigned>(role)); }

  // Calls the reflected method of that name on every component that has one;
  // an object without one ignores the message. Inactive objects get none.
  void SendMessage(const std::string& method, const Value& arg = {});

  // Active objects only, as the game looks for them: a name, or a path of
  // names from a root ("Canvas/Panel/Button").
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class World;
  GameObject(World& world, std::string name);
  void ReplaceTransform(std::unique_ptr<Transform> t);
  void NoteType(Component* c);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  bool tornDown_ = false;
  Transform* transform_ = nullptr;
  unsigned char uiRoles_ = 0;  // a bit for each UiRole of its components so far
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const { return owner_ ? owner_->GetComponent<T>() : nullptr; }

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children())
    for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent())
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}
