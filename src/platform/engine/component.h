#pragma once
// The base of everything attached to a GameObject.
#include <string>

#include "platform/engine/reflection.h"

class GameObject;
class Transform;
class World;

class Component {
 public:
  virtual ~Component() = default;
  static const TypeInfo& StaticType();
  virtual const TypeInfo& Type() const { return StaticType(); }
  // The same answer, without a virtual call once the component is attached.
  const TypeInfo& AttachedType() const { return ownType_ ? *ownType_ : Type(); }
  using Super = Component;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // Renderers, colliders and behaviours can be switched off on their own.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;

  // Lifecycle, called by the engine exactly once per change:
  // Awake the first time the object is active, OnEnable / OnDisable each time
  // the component starts or stops being active and enabled, OnDestroy last.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;
  // A copy (Instantiate) keeps settings, never the owner or lifecycle state.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  // Its registered type, noted when it is attached, when that type is its own
  // class's (not a class derived without registering): type checks on the
  // components of an object read it instead of asking Type() each time.
  const TypeInfo* ownType_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool destroyed_ = false;
};
