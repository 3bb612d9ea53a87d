#pragma once
// "The" behaviour of its kind in the running world: the tool bar, the fade,
// the sound players, the ad managers. The world keeps one claim per kind and
// drops it when the claiming behaviour goes; a class says when its objects
// claim, and its static name is a thin accessor:
//
//   class Fade : public Behaviour {
//     static inline Singleton<Fade, ClaimWhen::Enable> _instance;  // the latest enabled
//   };
//   if (Fade* fade = Fade::_instance) fade->FadeIn();
//
// The world makes the claim just before the named hook (Awake, OnEnable,
// Start) runs; ClaimRule::First keeps the first claim instead of the latest.
// A class whose claim needs more (KeepFirst: kept across scene loads, the copy
// the next scene brings seen off) claims in its own hook. Find also looks in
// the world for one that has not claimed yet (a manager asked for before it
// woke).
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/world.h"

enum class ClaimWhen { Self, Awake, Enable, Start };
enum class ClaimRule { Latest, First };

// The claims the world makes for the kinds that asked for them.
namespace SingletonClaims {
void Add(const TypeInfo& type, ClaimWhen when, void (*claim)(Component&));
// Called by the world just before a component's hook.
void Run(Component& component, ClaimWhen when);
}  // namespace SingletonClaims

class SingletonRegistry : public WorldModule {
 public:
  explicit SingletonRegistry(World&) {}
  // Kinds are told apart by the address of their type_info: the game is one
  // program, so each kind has exactly one, and no type names are compared.
  Component* Get(const std::type_info& kind) const {
    for (const auto& [k, c] : claims_)
      if (k == &kind) return c;
    return nullptr;
  }
  void Set(const std::type_info& kind, Component* component);
  void OnComponentDestroyed(Component* component) override;

 private:
  std::vector<std::pair<const std::type_info*, Component*>> claims_;  // a handful: a list beats a map
};

template <class T, ClaimWhen when = ClaimWhen::Self, ClaimRule rule = ClaimRule::Latest>
class Singleton {
 public:
  Singleton() {
    if constexpr (when != ClaimWhen::Self)
      SingletonClaims::Add(T::StaticType(), when, [](Component& c) {
        if constexpr (rule == ClaimRule::First) ClaimFirst(static_cast<T*>(&c));
        else Claim(static_cast<T*>(&c));
      });
  }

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
