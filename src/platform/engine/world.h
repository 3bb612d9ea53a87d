#pragma once
// The running game: every object, the clocks, the scheduler, the scenes and
// the engine modules, and the frame that drives them in a fixed order.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_system.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/world_module.h"

class Behaviour;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the game code talks to (the last one made and not yet gone).
  static World& Current();
  static World* CurrentOrNull();
  // The game's process-wide values (the chosen patient, the input gate) start
  // afresh with each world: every function registered here runs when a world
  // is made. Returns true, for use in a static initialiser.
  static bool ResetWithEachWorld(void (*reset)());

  // Runs one frame that took realDelta seconds of real time.
  void Frame(double realDelta);
  // The app is covered by another screen (a full-screen ad, as a phone runs
  // it in its own activity): nothing of the game runs, input is not read, the
  // game clock stands still; only the picture is drawn again.
  void SuspendedFrame(double realDelta);

  // --- objects -------------------------------------------------------------
  // transformType: a Transform subclass (RectTransform) for the new object.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr, const TypeInfo* transformType = nullptr);
  // Deep copy of an object and its children; references inside the copy are
  // pointed at the copy's own objects.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool keepWorld = false);
  void Destroy(GameObject* object);             // at the end of the frame
  void Destroy(Component* component);           // at the end of the frame
  void DestroyImmediate(GameObject* object);    // torn down now, freed at the end of the frame
  void DontDestroyOnLoad(GameObject* object);
  GameObject* persistentRoot();                 // "DontDestroyOnLoad", made on first use
  const std::vector<Transform*>& roots() const { return roots_; }
  // Every live object in creation order.
  std::vector<GameObject*> AllObjects() const;
  // A path of names (or child indices) from a root, inactive objects too.
  GameObject* FindByPath(std::string_view path) const;
  GameObject* FindByName(std::string_view name, bool includeInactive) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_)
      if (o && !o->tornDown_ && (includeInactive || o->activeInHierarchy()))
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_)
      if (o && !o->tornDown_ && (includeInactive || o->activeInHierarchy()))
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }

  // Objects made between BeginBatch and EndBatch wake together at EndBatch,
  // so references between them are set before any Awake runs.
  void BeginBatch();
  void EndBatch();

  // --- time, scheduling, scenes, modules ------------------------------------
  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneSystem& scenes() { return scenes_; }

  template <class T> T& Module() {
    const size_t slot = ModuleSlot<T>();
    if (slot < moduleSlots_.size() && moduleSlots_[slot]) return static_cast<T&>(*moduleSlots_[slot]);
    auto module = std::make_unique<T>(*this);
    T& ref = *module;
    if (moduleSlots_.size() <= slot) moduleSlots_.resize(slot + 1, nullptr);
    moduleSlots_[slot] = module.get();
    modules_.push_back(std::move(module));
    return ref;
  }
  template <class T> T* FindModule() const {
    const size_t slot = ModuleSlot<T>();
    return slot < moduleSlots_.size() ? static_cast<T*>(moduleSlots_[slot]) : nullptr;
  }

  // Application pause and focus, delivered to every active behaviour.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // Tears down every root object that is not kept across loads (scene change).
  void UnloadSceneObjects();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class Behaviour;

  void OnComponentAttached(Component* c);
  void ActivateComponent(Component* c);            // Awake / OnEnable as due
  void WakeAtEndBatch(GameObject* object);         // inside a batch: activate it at EndBatch
  void RunStarts();                                // Start for behaviours enabled and not started
  void DeactivateComponent(Component* c);          // OnDisable as due
  void RefreshActive(GameObject* object);          // after SetActive or reparenting
  void RecomputeActive(GameObject* object);        // flags only, inside a batch
  void TearDown(GameObject* object);
  void TearDownComponent(Component* c);
  void ProcessDestroyQueue();
  void RemoveRoot(Transform* t);
  void AddRoot(Transform* t);
  // The behaviour lists: every behaviour, and those whose type has an Update,
  // a LateUpdate or a FixedUpdate of its own; each in attach order, null
  // where one left.
  enum BehaviourList { kAllBehaviours, kUpdating, kLateUpdating, kFixedUpdating, kBehaviourLists };
  template <class F> void ForEachBehaviour(BehaviourList list, F&& f);
  void RunPhase(FramePhase phase);

  Clock clock_;
  Scheduler scheduler_{clock_};
  SceneSystem scenes_{*this};
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<Behaviour*> behaviours_[kBehaviourLists];
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::unique_ptr<WorldModule>> modules_;
  // Each module kind has a fixed slot, numbered the first time the kind is
  // asked for: modules are looked up many times a frame.
  static size_t NextModuleSlot();
  template <class T> static size_t ModuleSlot() {
    static const size_t slot = NextModuleSlot();
    return slot;
  }
  std::vector<WorldModule*> moduleSlots_;
  int batchDepth_ = 0;
  std::vector<GameObject*> batch_;
  GameObject* persistentRoot_ = nullptr;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  bool behavioursDirty_ = false;
  bool startsPending_ = false;
  bool freePending_ = false;                 // objects torn down, to leave objects_ at the end of the frame
  std::vector<std::unique_ptr<GameObject>> graveyard_;         // destroyed, freed with their scene
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  World* previous_ = nullptr;
};

// The game clock, as the game reads it.
struct Time {
  static float deltaTime() { return World::Current().clock().deltaTime(); }
  static float unscaledDeltaTime() { return World::Current().clock().unscaledDeltaTime(); }
  static float time() { return static_cast<float>(World::Current().clock().time()); }
  static float unscaledTime() { return static_cast<float>(World::Current().clock().unscaledTime()); }
  static float realtimeSinceStartup() { return static_cast<float>(World::Current().clock().realtime()); }
  static float timeScale() { return World::Current().clock().timeScale(); }
  static void SetTimeScale(float s) { World::Current().clock().SetTimeScale(s); }
  static long long frameCount() { return World::Current().clock().frameCount(); }
  static float fixedDeltaTime() { return static_cast<float>(World::Current().clock().fixedDeltaTime()); }
};

// Object helpers the game calls as free functions.
inline void Destroy(GameObject* o) { if (o) o->world().Destroy(o); }
inline void Destroy(Component* c) { if (c && c->gameObject()) c->gameObject()->world().Destroy(c); }
inline void DestroyImmediate(GameObject* o) { if (o) o->world().DestroyImmediate(o); }
inline void DontDestroyOnLoad(GameObject* o) { if (o) o->world().DontDestroyOnLoad(o); }
inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool keepWorld = false) {
  return original ? World::Current().Instantiate(*original, parent, keepWorld) : nullptr;
}
template <class T> T* FindObjectOfType(bool includeInactive = false) {
  return World::Current().FindObjectOfType<T>(includeInactive);
}
