/*
 * Drives the life of game objects: creates, wakes, updates, copies and destroys them, one frame at
 * a time. Attaching a component enters it in the behaviour lists and wakes it, at once or when the
 * outermost batch ends; Frame then walks those lists between the module phases. Destroy only
 * queues; the queues are emptied at the end of the frame, and what was torn down stays in a
 * graveyard until the scene is unloaded. Callbacks may create, hide or destroy objects at almost
 * any point, so loops here work on copies, swapped-out queues or indices, and flags are set before
 * the callback they guard.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <charconv>
#include <unordered_map>

#include "platform/engine/behaviour.h"
#include "platform/engine/log.h"
#include "platform/engine/singleton.h"

namespace {
World* g_current = nullptr;
// Lets a step run when rounding leaves the accumulated time a hair short of it; the accumulator
// may then go below zero by at most this much, which the next frame makes up.
constexpr double kFixedEpsilon = 1e-9;

// A function-local static is built on first use, so static initialisers in other source files can
// register before this file's own globals are set up.
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

bool World::ResetWithEachWorld(void (*reset)()) {
  Resets().push_back(reset);
  return true;
}

// The world becomes current before the resets run, so a reset that asks for World::Current() gets
// this one. Resets registered later take effect only from the next world on.
World::World() : previous_(g_current) {
  g_current = this;
  for (auto reset : Resets()) reset();
}

World::~World() {
  // Tear everything down while the modules still exist, then drop the modules.
  for (Transform* root : std::vector<Transform*>(roots_)) TearDown(root->gameObject());
  // The graveyards are emptied along with the live list, since torn-down objects and components
  // are still owned there.
  objects_.clear();
  graveyard_.clear();
  componentGraveyard_.clear();
  modules_.clear();
  if (g_current == this) g_current = previous_;
}

World& World::Current() {
  if (!g_current) {
    // Constructing the fallback makes it g_current, so later calls return it from the last line
    // until another world is made.
    static World fallback;  // game code never runs without a world, but never crash on it
    return fallback;
  }
  return *g_current;
}
World* World::CurrentOrNull() { return g_current; }

size_t World::NextModuleSlot() {
  // The numbering is shared by all worlds, so a module type has the same slot in each. It is
  // atomic because two types may ask for their first slot on different threads.
  static std::atomic<size_t> next{0};
  return next++;
}

// --- the frame -----------------------------------------------------------------

template <class F>
void World::ForEachBehaviour(BehaviourList list, F&& f) {
  const std::vector<Behaviour*>& behaviours = behaviours_[list];
  // The count is fixed up front, so behaviours attached during the pass wait for the next one.
  // Access goes by index because attaching can reallocate the vector, and null entries are
  // behaviours that were torn down.
  const size_t count = behaviours.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours[i];
    if (b && b->enableCalled_ && !b->destroyed_) f(b);
  }
}

void World::RunStarts() {
  if (!startsPending_) return;
  // Cleared before the pass, not after: a behaviour enabled by some Start sets it again, and the
  // next RunStarts picks it up.
  startsPending_ = false;
  ForEachBehaviour(kAllBehaviours, [](Behaviour* b) {
    if (!b->started_) {
      b->started_ = true;
      SingletonClaims::Run(*b, ClaimWhen::Start);
      b->Start();
    }
  });
}

void World::RunPhase(FramePhase phase) {
  // The size is read again each time round, because a module may create another one during its
  // phase; the new one then gets this phase too.
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnPhase(phase);
}

void World::Frame(double realDelta) {
  clock_.BeginFrame(realDelta);
  RunPhase(FramePhase::Input);

  // Start comes before a behaviour's first fixed step as well as its first Update.
  RunStarts();
  fixedAccumulator_ += clock_.deltaTime();
  const double step = clock_.fixedDeltaTime();
  // Runs as many whole steps as the frame's game time covers and carries the rest over: with a
  // step of 0.02 and 0.05 accumulated, two steps run and 0.01 remains.
  while (fixedAccumulator_ + kFixedEpsilon >= step) {
    fixedAccumulator_ -= step;
    clock_.BeginFixedStep(step);
    ForEachBehaviour(kFixedUpdating, [](Behaviour* b) {
      // A behaviour enabled by an earlier fixed step has not had its Start yet, so it sits out
      // until RunStarts has reached it.
      if (b->started_) b->FixedUpdate();
    });
    RunPhase(FramePhase::PhysicsStep);
    clock_.EndFixedStep();
  }

  RunPhase(FramePhase::Pointer);

  // Catches behaviours enabled during the fixed steps or the pointer phase, so they get Start and
  // their first Update in this same frame.
  RunStarts();
  ForEachBehaviour(kUpdating, [](Behaviour* b) {
    if (b->started_ && b->enableCalled_) b->Update();
  });

  // Invokes, routines and tweens come after Update and before LateUpdate, so LateUpdate sees
  // whatever they moved.
  scheduler_.RunDueInvokes();
  scheduler_.RunRoutines();
  RunPhase(FramePhase::Tweens);
  ForEachBehaviour(kLateUpdating, [](Behaviour* b) {
    if (b->started_) b->LateUpdate();
  });
  RunPhase(FramePhase::FrameEnd);
  RunPhase(FramePhase::Render);

  // Empties the queues before a pending scene change, and once more after it for whatever the
  // change itself destroyed.
  ProcessDestroyQueue();
  scenes_.ProcessPending();
  ProcessDestroyQueue();
  // Holes are closed only here, when none of this frame's passes is running, and each slot is
  // rewritten to match: [A, null, C] becomes [A, C] and C's slot goes from 2 to 1.
  if (behavioursDirty_) {
    for (int list = 0; list < kBehaviourLists; ++list) {
      std::vector<Behaviour*>& behaviours = behaviours_[list];
      std::erase(behaviours, nullptr);
      for (size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->slots_[list] = static_cast<int>(i);
    }
    behavioursDirty_ = false;
  }
}

// The destroy queues, pending scenes and fixed-step accumulator are left as they are for the next
// full Frame.
void World::SuspendedFrame(double realDelta) {
  clock_.BeginSuspendedFrame(realDelta);
  RunPhase(FramePhase::Render);
}

// --- objects -------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent, const TypeInfo* transformType) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject* object = objects_.back().get();
  std::unique_ptr<Component> t;
  // A type that is not a Transform, or that cannot be created, falls back to a plain Transform;
  // the IsA test is also what makes the static_cast below valid.
  if (transformType && transformType->IsA(Transform::StaticType()) && transformType->create) t = transformType->create();
  else t = std::make_unique<Transform>();
  object->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(t.release())));
  // Counted by hand, because the links below are written straight into the fields and not through
  // SetParent.
  ++Transform::changes_;
  if (parent) {
    object->transform_->parent_ = parent;
    parent->children_.push_back(object->transform_);
    object->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  } else {
    AddRoot(object->transform_);
    object->activeInHierarchy_ = true;
  }
  if (batchDepth_ > 0) batch_.push_back(object);
  return object;
}

void World::AddRoot(Transform* t) { roots_.push_back(t); }
void World::RemoveRoot(Transform* t) { std::erase(roots_, t); }

// Torn-down objects can still sit in objects_ until the destroy queue is processed, hence the
// filter.
std::vector<GameObject*> World::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_)
    if (o && !o->tornDown_) out.push_back(o.get());
  return out;
}

void World::OnComponentAttached(Component* c) {
  if (auto* b = GameObject::As<Behaviour>(c)) {
    const TypeInfo& type = b->Type();
    // The hook flags hold only for the exact class they were recorded for. A subclass without type
    // information of its own may override Update unnoticed, so it joins every list.
    const unsigned hooks = type.cppType && typeid(*b) == *type.cppType ? unsigned{type.hooks} : unsigned{TypeInfo::kEveryHook};
    auto join = [b](std::vector<Behaviour*>& list, int& slot) {
      // Remembering the index lets TearDownComponent clear the entry without searching the list.
      slot = static_cast<int>(list.size());
      list.push_back(b);
    };
    join(behaviours_[kAllBehaviours], b->slots_[kAllBehaviours]);
    if (hooks & TypeInfo::kUpdate) join(behaviours_[kUpdating], b->slots_[kUpdating]);
    if (hooks & TypeInfo::kLateUpdate) join(behaviours_[kLateUpdating], b->slots_[kLateUpdating]);
    if (hooks & TypeInfo::kFixedUpdate) join(behaviours_[kFixedUpdating], b->slots_[kFixedUpdating]);
  }
  GameObject* o = c->owner_;
  if (batchDepth_ > 0) {
    WakeAtEndBatch(o);
    return;
  }
  if (o->activeInHierarchy_) ActivateComponent(c);
}

void World::WakeAtEndBatch(GameObject* object) {
  // Only the last entry is compared, which merges components attached in a row to one object.
  // Attaching to A, B and A again still lists A twice, which does no harm since ActivateComponent
  // skips what is already awake.
  if (batch_.empty() || batch_.back() != object) batch_.push_back(object);
}

void World::ActivateComponent(Component* c) {
  // An earlier component's Awake or OnEnable may have hidden or destroyed the object.
  if (c->destroyed_ || !c->owner_->activeInHierarchy_) return;
  // Awake runs once in a component's life, even if the component is disabled. The test is repeated
  // afterwards because Awake itself may hide or destroy the object.
  if (!c->awoken_) {
    c->awoken_ = true;
    SingletonClaims::Run(*c, ClaimWhen::Awake);
    c->Awake();
    if (c->destroyed_ || !c->owner_->activeInHierarchy_) return;
  }
  // enableCalled_ pairs the two callbacks: OnEnable cannot run again until DeactivateComponent has
  // cleared it.
  if (c->enabled_ && !c->enableCalled_) {
    c->enableCalled_ = true;
    if (auto* b = GameObject::As<Behaviour>(c); b && !b->started_) startsPending_ = true;
    SingletonClaims::Run(*c, ClaimWhen::Enable);
    c->OnEnable();
  }
}

void World::DeactivateComponent(Component* c) {
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  c->OnDisable();
}

void World::RefreshActive(GameObject* object) {
  Transform* parent = object->transform_->parent_;
  const bool shouldBe = object->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  // The children's state depends on this object only through this flag, so when it stays the same
  // the whole subtree can be skipped.
  if (shouldBe == object->activeInHierarchy_) return;
  object->activeInHierarchy_ = shouldBe;
  if (shouldBe) {
    if (batchDepth_ > 0) WakeAtEndBatch(object);
    else
      for (size_t i = 0; i < object->components_.size(); ++i) ActivateComponent(object->components_[i].get());
  } else {
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component* c = object->components_[i].get();
      DeactivateComponent(c);
      // StopAll is called even for a disabled behaviour; CancelInvoke is left to
      // TearDownComponent.
      if (auto* b = GameObject::As<Behaviour>(c)) scheduler_.StopAll(b);
    }
  }
  // Works on a copy, because callbacks further down may reparent or destroy children.
  for (Transform* child : std::vector<Transform*>(object->transform_->children_)) RefreshActive(child->gameObject());
}

// Unlike RefreshActive this calls no Awake, OnEnable or OnDisable and visits the whole subtree, so
// it suits objects that have not been woken yet.
void World::RecomputeActive(GameObject* object) {
  Transform* parent = object->transform_->parent_;
  object->activeInHierarchy_ = object->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  for (Transform* child : object->transform_->children_) RecomputeActive(child->gameObject());
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
  // Batches nest; only the outermost EndBatch wakes anything.
  if (--batchDepth_ > 0) return;
  std::vector<GameObject*> batch;
  // Swapped out first, so a batch opened by an Awake below collects into a list of its own.
  batch.swap(batch_);
  for (GameObject* o : batch) {
    // Objects hidden by now are passed over; RefreshActive wakes them when they are shown.
    if (o->tornDown_ || !o->activeInHierarchy_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      ActivateComponent(o->components_[i].get());
      if (!o->activeInHierarchy_ || o->tornDown_) break;
    }
  }
}

void World::Destroy(GameObject* object) {
  if (!object || object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyQueue_.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  if (GameObject::As<Transform>(component) == component->owner_->transform_) {
    Log::Error("Destroy: a Transform cannot be removed from \"" + component->name() + "\"; destroy the object instead");
    return;
  }
  // Components carry no request flag, so one may be queued twice; the second entry is skipped once
  // destroyed_ is set.
  componentDestroyQueue_.push_back(component);
}

void World::DestroyImmediate(GameObject* object) {
  // Tests tornDown_, not destroyRequested_, so an object already queued can still be torn down
  // now; its queue entry then does nothing.
  if (!object || object->tornDown_) return;
  object->destroyRequested_ = true;
  TearDown(object);
}

void World::TearDownComponent(Component* c) {
  if (c->destroyed_) return;
  DeactivateComponent(c);
  if (auto* b = GameObject::As<Behaviour>(c)) {
    scheduler_.StopAll(b);
    scheduler_.CancelInvoke(b, nullptr);
  }
  // A component that was never awake gets no OnDestroy.
  if (c->awoken_) c->OnDestroy();
  if (auto* b = GameObject::As<Behaviour>(c)) {
    scheduler_.StopAll(b);  // OnDestroy may have started one
    scheduler_.CancelInvoke(b, nullptr);
    for (int list = 0; list < kBehaviourLists; ++list) {
      std::vector<Behaviour*>& behaviours = behaviours_[list];
      const int slot = b->slots_[list];
      if (slot < 0) continue;  // not in this list
      // The entry is nulled, not erased, because ForEachBehaviour may be in the middle of this
      // list and erasing would shift the rest.
      if (slot < static_cast<int>(behaviours.size()) && behaviours[slot] == b) behaviours[slot] = nullptr;
      else std::replace(behaviours.begin(), behaviours.end(), b, static_cast<Behaviour*>(nullptr));
      b->slots_[list] = -1;
      behavioursDirty_ = true;
    }
  }
  c->destroyed_ = true;
  for (auto& m : modules_) m->OnComponentDestroyed(c);
}

void World::TearDown(GameObject* object) {
  if (object->tornDown_) return;
  // Set before any callback, so an OnDestroy that destroys this object again returns at once.
  object->tornDown_ = true;
  object->destroyRequested_ = true;
  for (Transform* child : std::vector<Transform*>(object->transform_->children_)) TearDown(child->gameObject());
  // Children go before their parent and components in reverse order, so the Transform at index 0
  // is the last to go.
  for (size_t i = object->components_.size(); i-- > 0;) TearDownComponent(object->components_[i].get());
  for (auto& m : modules_) m->OnObjectDestroyed(object);
  // Leave the hierarchy now; memory goes at the end of the frame.
  Transform* t = object->transform_;
  if (t->parent_) std::erase(t->parent_->children_, t);
  else RemoveRoot(t);
  t->parent_ = nullptr;
  t->children_.clear();
  ++Transform::changes_;
  // Forgotten here so that persistentRoot() makes a new one when next asked.
  if (object == persistentRoot_) persistentRoot_ = nullptr;
  freePending_ = true;
}

void World::ProcessDestroyQueue() {
  // Teardown callbacks may queue more work, so this repeats, but for at most eight rounds;
  // anything left waits for the next call and cannot hang the frame.
  for (size_t guard = 0; guard < 8 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
    std::vector<Component*> components;
    components.swap(componentDestroyQueue_);
    for (Component* c : components) {
      if (c->destroyed_) continue;
      GameObject* o = c->owner_;
      TearDownComponent(c);
      // Looked up only after the teardown, since its callbacks may have changed the component
      // list.
      auto it = std::find_if(o->components_.begin(), o->components_.end(), [c](const auto& p) { return p.get() == c; });
      if (it != o->components_.end()) {
        componentGraveyard_.push_back(std::move(*it));
        o->components_.erase(it);
      }
    }
    std::vector<GameObject*> queue;
    queue.swap(destroyQueue_);
    for (GameObject* o : queue) TearDown(o);
  }
  // Torn-down objects leave the world now but stay in memory until their scene
  // goes: behaviours written as on the phone keep a pointer to an object they
  // destroyed and ask it destroyed() later, which must stay safe.
  if (freePending_) {
    // The partition must be stable: AllObjects and the Find functions rely on creation order. [A,
    // gone, B] becomes [A, B, gone] before the tail moves to the graveyard.
    auto gone = std::stable_partition(objects_.begin(), objects_.end(), [](const std::unique_ptr<GameObject>& o) { return !o->tornDown_; });
    std::move(gone, objects_.end(), std::back_inserter(graveyard_));
    objects_.erase(gone, objects_.end());
    freePending_ = false;
  }
}

void World::UnloadSceneObjects() {
  // The copied pointers stay valid even if one root's teardown takes another with it, as memory is
  // released only by the clears at the end.
  for (Transform* root : std::vector<Transform*>(roots_))
    if (root->gameObject() != persistentRoot_) TearDown(root->gameObject());
  ProcessDestroyQueue();
  // The scene is gone, and with it whatever its objects destroyed.
  graveyard_.clear();
  componentGraveyard_.clear();
}

GameObject* World::persistentRoot() {
  if (!persistentRoot_) {
    BeginBatch();
    persistentRoot_ = CreateObject("DontDestroyOnLoad");
    EndBatch();
  }
  return persistentRoot_;
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object || object->tornDown_) return;
  // The whole tree is kept, not just this object: for a child of A, A itself moves under the
  // persistent root with everything in it.
  Transform* root = object->transform_->root();
  if (root->gameObject() == persistentRoot_) return;
  root->SetParent(persistentRoot()->transform_, true);
}

GameObject* World::FindByName(std::string_view name, bool includeInactive) const {
  // Active objects first, so a live copy wins over a hidden template.
  for (const auto& o : objects_)
    if (!o->tornDown_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
  if (includeInactive)
    for (const auto& o : objects_)
      if (!o->tornDown_ && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* World::FindByPath(std::string_view path) const {
  if (path.starts_with('/')) path.remove_prefix(1);  // "/Canvas/Panel": from a root, as without the slash
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  Transform* current = nullptr;
  for (Transform* r : roots_)
    if (r->gameObject()->name() == first) { current = r; break; }
  if (!current) {
    int index = -1;
    auto [ptr, ec] = std::from_chars(first.data(), first.data() + first.size(), index);
    // A root's name wins over its index, and the whole segment must be a number in range: "2" can
    // mean roots_[2], while "2x" and "-1" find nothing.
    if (ec == std::errc() && ptr == first.data() + first.size() && index >= 0 && index < static_cast<int>(roots_.size()))
      current = roots_[index];
  }
  if (!current) return nullptr;
  if (slash == std::string_view::npos) return current->gameObject();
  Transform* found = current->Find(path.substr(slash + 1));
  return found ? found->gameObject() : nullptr;
}

void World::SendApplicationPause(bool paused) {
  // Reaches enabled behaviours even if their Start has not run yet.
  ForEachBehaviour(kAllBehaviours, [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
  ForEachBehaviour(kAllBehaviours, [focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}

// --- Instantiate -------------------------------------------------------------------

namespace {
void CollectPairs(const GameObject& from, GameObject& to, std::unordered_map<const GameObject*, GameObject*>& map) {
  map[&from] = &to;
  const auto& a = from.transform()->children();
  const auto& b = to.transform()->children();
  // Children are paired by position, which works because the copy adds its children in the
  // original's order.
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) CollectPairs(*a[i]->gameObject(), *b[i]->gameObject(), map);
}

// Swaps references found in the map, also inside nested arrays, and leaves those to outside
// objects alone. changed is only ever set to true, so the caller can skip writing back untouched
// fields.
Value Remap(const Value& v, const std::unordered_map<const GameObject*, GameObject*>& map, bool& changed) {
  if (v.kind == Value::Kind::Object) {
    auto it = map.find(v.object);
    if (it != map.end()) { changed = true; return Value::Object(it->second); }
    return v;
  }
  if (v.kind == Value::Kind::Array) {
    Value out = v;
    for (Value& item : out.items) item = Remap(item, map, changed);
    return out;
  }
  return v;
}
}  // namespace

GameObject* World::Instantiate(const GameObject& original, Transform* parent, bool keepWorld) {
  // Holds back every Awake until the copied references and active flags are right.
  BeginBatch();
  std::function<GameObject*(const GameObject&, Transform*)> copy = [&](const GameObject& src, Transform* into) {
    GameObject* dst = CreateObject(src.name(), into, &src.transform()->Type());
    dst->tag_ = src.tag_;
    dst->activeSelf_ = src.activeSelf_;
    // The transform keeps its settings; its place in the tree is the copy's own.
    Transform* t = dst->transform_;
    Transform* savedParent = t->parent_;
    auto clone = src.transform()->Type().clone ? src.transform()->Type().clone(*src.transform()) : nullptr;
    if (clone) {
      auto* ct = static_cast<Transform*>(clone.release());
      ct->owner_ = dst;
      ct->parent_ = savedParent;
      // The clone takes over the exact place of the Transform that CreateObject made; this must
      // precede the reset below, which frees the old one.
      if (savedParent) std::replace(savedParent->children_.begin(), savedParent->children_.end(), t, ct);
      else std::replace(roots_.begin(), roots_.end(), t, ct);
      dst->components_[0].reset(ct);
      dst->transform_ = ct;
    }
    // Index 0 is the Transform, already dealt with above.
    for (size_t i = 1; i < src.components_.size(); ++i) {
      const Component& c = *src.components_[i];
      if (c.destroyed_ || !c.Type().clone) continue;
      dst->Attach(c.Type().clone(c));
    }
    for (Transform* child : src.transform()->children()) copy(*child->gameObject(), dst->transform_);
    return dst;
  };
  GameObject* result = copy(original, parent);
  // References that pointed inside the original now point inside the copy.
  std::unordered_map<const GameObject*, GameObject*> map;
  CollectPairs(original, *result, map);
  for (auto& [from, to] : map) {
    for (auto& c : to->components_) {
      for (const FieldInfo* f : c->Type().AllFields()) {
        if (f->kind != FieldKind::ObjectRef && f->kind != FieldKind::Event) continue;
        bool changed = false;
        Value v = Remap(f->get(*c), map, changed);
        std::string error;
        // Written back only if something was remapped: a field naming a panel inside the original
        // now names the copied panel.
        if (changed) f->set(*c, v, error);
      }
    }
  }
  // Without a parent (or when asked) the copy appears where the original is:
  // give it the original's parent and local pose, then move it keeping that.
  Transform* holder = original.transform()->parent_;
  // For example, under an unrotated, unscaled holder at x = 10, an original at local x = 5 gives a
  // parentless copy at x = 15. With a parent given and keepWorld false, the copy keeps local x = 5
  // there.
  if ((keepWorld || !parent) && holder != parent) {
    result->transform_->SetParent(holder, false);
    result->transform_->SetParent(parent, true);
  }
  // Must come before EndBatch, which decides by this flag whom to wake. Inside an outer batch the
  // copy is returned still asleep.
  RecomputeActive(result);
  EndBatch();
  return result;
}
