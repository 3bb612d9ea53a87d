#pragma once
// "The" behaviour of its kind in the running world: the tool bar, the fade,
// the sound players, the ad managers. The world keeps one claim per kind and
// drops it when the claiming behaviour goes, so a class only says when it
// claims, and its static name is a thin accessor:
//
//   class Fade : public Behaviour {
//     static inline Singleton<Fade> _instance;
//     void OnEnable() override { _instance.Claim(this); }   // the latest wins
//   };
//   if (Fade* fade = Fade::_instance) fade->FadeIn();
//
// ClaimFirst keeps the first claim, KeepFirst also keeps its object across
// scene loads and sees off the copy that the next scene brings; Find also
// looks in the world for one that has not claimed yet (a manager asked for
// before it woke).
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/world.h"

class SingletonRegistry : public WorldModule {
 public:
  explicit SingletonRegistry(World&) {}
  Component* Get(std::type_index kind) const {
    for (const auto& [k, c] : claims_)
      if (k == kind) return c;
    return nullptr;
  }
  void Set(std::type_index kind, Component* component);
  void OnComponentDestroyed(Component* component) override;

 private:
  std::vector<std::pair<std::type_index, Component*>> claims_;  // a handful: a list beats a map
};

template <class T>
class Singleton {
 public:
  static T* Get() {
    World* world = World::CurrentOrNull();
    SingletonRegistry* registry = world ? world->FindModule<SingletonRegistry>() : nullptr;
    return registry ? static_cast<T*>(registry->Get(typeid(T))) : nullptr;
  }
  static T* Find() {
    if (T* t = Get()) return t;
    World* world = World::CurrentOrNull();
    T* found = world ? world->FindObjectOfType<T>(true) : nullptr;
    if (found) Claim(found);
    return found;
  }
  // A null claim gives the place up.
  static void Claim(T* t) {
    if (World* world = World::CurrentOrNull()) world->Module<SingletonRegistry>().Set(typeid(T), t);
  }
  // True when t holds the claim afterwards.
  static bool ClaimFirst(T* t) {
    T* holder = Get();
    if (!holder) Claim(holder = t);
    return holder == t;
  }

  // What becomes of a later copy of a kind that stays across scene loads.
  enum class Copy { Kept, DestroyedNow, Destroyed, ComponentDestroyed };
  // The first claims and is kept across scene loads; a later copy (the one
  // the next scene brings along) goes as asked. True when t holds the claim.
  static bool KeepFirst(T* t, Copy copy) {
    if (ClaimFirst(t)) {
      DontDestroyOnLoad(t->gameObject());
      return true;
    }
    switch (copy) {
      case Copy::Kept: break;
      case Copy::DestroyedNow: DestroyImmediate(t->gameObject()); break;
      case Copy::Destroyed: Destroy(t->gameObject()); break;
      case Copy::ComponentDestroyed: Destroy(static_cast<Component*>(t)); break;
    }
    return false;
  }

  operator T*() const { return Get(); }
  T* operator->() const { return Get(); }
  Singleton& operator=(T* t) {
    Claim(t);
    return *this;
  }
};
