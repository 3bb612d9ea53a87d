/*
 * Pins down when the engine calls each hook of a behaviour. Objects wake as soon as they are made,
 * or at EndBatch when made inside a batch, and the world then calls Start, the fixed steps, Update
 * and LateUpdate as frames are stepped; a pending Destroy is carried out as the frame ends. Many
 * tests compare the exact order of the shared journal, so a missing, extra or early call shows up.
 * Small behaviours provoke the special cases: hiding their own object on enabling, adding a
 * component during Update, and overriding only some frame hooks.
 */
#include "engine_test_support.h"

namespace engine_test {
namespace {

using Strings = std::vector<std::string>;
using Lifecycle = EngineTest;

// Deactivates its own object the first time it is enabled, as a panel that
// hides itself on waking does.
class SelfHider : public Behaviour {
  VT_COMPONENT(SelfHider, Behaviour)
  bool armed = true;
  // The flag is not cleared here, so every enabling hides the object until the test sets it to
  // false.
  void OnEnable() override {
    if (armed) gameObject()->SetActive(false);
  }
};
VT_REGISTER(SelfHider)

// Adds a Probe to another object during its Update.
class Spawner : public Behaviour {
  VT_COMPONENT(Spawner, Behaviour)
  GameObject* into = nullptr;
  bool done = false;
  void Update() override {
    if (done) return;
    done = true;
    World& w = gameObject()->world();
    // Awake waits for EndBatch, so the label is set in time to appear in its entry; without the
    // batch the Probe would wake as "p".
    w.BeginBatch();
    into->AddComponent<Probe>()->label = "late";
    w.EndBatch();
  }
};
VT_REGISTER(Spawner)

// In Awake, reads the reference the batch set before waking it.
class Reader : public Behaviour {
  VT_COMPONENT(Reader, Behaviour)
  GameObject* other = nullptr;
  // Empty means Awake has not run; "nothing" means it ran without the reference.
  std::string seen;
  void Awake() override { seen = other ? other->name() : "nothing"; }
};
VT_REGISTER(Reader)

// Frame hooks of their own: LateUpdate only; FixedUpdate more and LateUpdate
// inherited; and a class of its own that is not registered as a type.
class LateOnly : public Behaviour {
  VT_COMPONENT(LateOnly, Behaviour)
  std::string label;
  void LateUpdate() override { Journal().push_back(label + ":LateUpdate"); }
};
VT_REGISTER(LateOnly)

class LateAndFixed : public LateOnly {
  VT_COMPONENT(LateAndFixed, LateOnly)
  void FixedUpdate() override { Journal().push_back(label + ":FixedUpdate"); }
};
VT_REGISTER(LateAndFixed)

class UnregisteredUpdater : public LateOnly {
 public:
  // With neither VT_COMPONENT nor VT_REGISTER for this class, its overrides must still be found
  // and called, although LateOnly itself overrides neither Update nor FixedUpdate.
  void Update() override { Journal().push_back(label + ":Update"); }
  void FixedUpdate() override { Journal().push_back(label + ":FixedUpdate"); }
};

TEST_F(Lifecycle, EachHookReachesTheBehavioursThatHaveOneInTheOrderTheyWereAdded) {
  Probe* first = MakeProbe("first");
  first->noteFixed = true;
  Make("late")->AddComponent<LateOnly>()->label = "late";
  Make("both")->AddComponent<LateAndFixed>()->label = "both";
  Make("own")->AddComponent<UnregisteredUpdater>()->label = "own";
  Probe* last = MakeProbe("last");
  last->noteFixed = true;
  world.Frame(0.025);  // one fixed step
  // Collects one hook across all labels. The colon in the suffix keeps "Update" from matching
  // "LateUpdate" or "FixedUpdate".
  auto frame = [](const std::string& hook) {
    Strings out;
    for (const std::string& entry : Journal())
      if (entry.ends_with(":" + hook)) out.push_back(entry);
    return out;
  };
  EXPECT_EQ(frame("FixedUpdate"), (Strings{"first:FixedUpdate", "both:FixedUpdate", "own:FixedUpdate", "last:FixedUpdate"}));
  EXPECT_EQ(frame("Update"), (Strings{"first:Update", "own:Update", "last:Update"}));
  EXPECT_EQ(frame("LateUpdate"), (Strings{"first:LateUpdate", "late:LateUpdate", "both:LateUpdate", "own:LateUpdate",
                                          "last:LateUpdate"}));
  // One that leaves takes its place in every list; the others keep their order.
  Destroy(GameObject::Find("both"));
  // Removal happens when this frame ends. Of the first 0.025 s, 0.005 s was left over; this frame
  // brings it to 0.0217 s, which is one step and leaves 0.0017 s, so the next 0.025 s again holds
  // exactly one.
  Frames(1);
  Journal().clear();
  world.Frame(0.025);
  EXPECT_EQ(frame("FixedUpdate"), (Strings{"first:FixedUpdate", "own:FixedUpdate", "last:FixedUpdate"}));
  EXPECT_EQ(frame("LateUpdate"), (Strings{"first:LateUpdate", "late:LateUpdate", "own:LateUpdate", "last:LateUpdate"}));
}

TEST_F(Lifecycle, HooksRunInOrderFromCreationToDestruction) {
  // The label equals the default "p", so the Awake and OnEnable that run inside AddComponent,
  // before MakeProbe sets the label, are journalled under the right name.
  Probe* p = MakeProbe("p");
  p->noteFixed = true;
  EXPECT_EQ(JournalOf("p"), (Strings{"Awake", "OnEnable"})) << "an object made outside a batch wakes at once";
  Frames(2);  // the second frame holds the first fixed step (0.033 s of game time)
  Destroy(p->gameObject());
  EXPECT_EQ(Count("p:OnDestroy"), 0) << "Destroy waits for the end of the frame";
  Frames(1);
  // A further frame must add nothing once OnDestroy has run.
  Frames(1);
  EXPECT_EQ(JournalOf("p"), (Strings{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate", "Update",
                                     "LateUpdate", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstFixedUpdateAndUpdate) {
  Probe* p = MakeProbe("p");
  p->noteFixed = true;
  world.Frame(0.05);  // a long frame: two fixed steps
  EXPECT_EQ(JournalOf("p"), (Strings{"Awake", "OnEnable", "Start", "FixedUpdate", "FixedUpdate", "Update", "LateUpdate"}));
  p->SetEnabled(false);
  p->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Count("p:Start"), 1);
}

TEST_F(Lifecycle, FixedUpdateRunsEveryTwoHundredthsOfGameTime) {
  Probe* p = MakeProbe("p");
  p->noteFrames = false;
  Seconds(1);
  EXPECT_EQ(p->fixedUpdates, 50);
  // Within FixedUpdate, deltaTime gives the fixed step, not the frame's 1/60 s.
  EXPECT_FLOAT_EQ(p->lastFixedDelta, 0.02f);
  Time::SetTimeScale(0.5f);
  Seconds(1);
  // One real second at half speed is 0.5 s of game time, or 25 steps of 0.02 s on top of the first
  // 50.
  EXPECT_EQ(p->fixedUpdates, 75);
  Time::SetTimeScale(0);
  Seconds(1);
  EXPECT_EQ(p->fixedUpdates, 75);
  EXPECT_EQ(p->updates, 180) << "Update runs every frame, paused or not";
}

TEST_F(Lifecycle, AnInactiveObjectGetsNoCallsUntilActivatedAndReactivationOnlyReenables) {
  GameObject* parent = Make("parent");
  parent->SetActive(false);
  // The parent is inactive, so waking is put off and MakeProbe's label is in place before the
  // first entry.
  MakeProbe("child", parent->transform());
  Frames(2);
  EXPECT_TRUE(JournalOf("child").empty());

  parent->SetActive(true);
  Frames(1);
  parent->SetActive(false);
  Frames(1);
  parent->SetActive(true);
  Frames(1);
  EXPECT_EQ(JournalOf("child"), (Strings{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnEnable",
                                         "Update", "LateUpdate"}));
}

TEST_F(Lifecycle, ADisabledBehaviourWakesButDoesNotStartUntilEnabled) {
  GameObject* o = Make("o");
  // Outside a batch AddComponent would wake and enable the Probe before SetEnabled could turn it
  // off.
  world.BeginBatch();
  auto* p = o->AddComponent<Probe>();
  p->label = "p";
  p->SetEnabled(false);
  world.EndBatch();
  Frames(1);
  EXPECT_EQ(JournalOf("p"), (Strings{"Awake"}));
  p->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(JournalOf("p"), (Strings{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(Lifecycle, ObjectsMadeInABatchWakeTogetherAtEndBatchWithTheirReferencesSet) {
  GameObject* old = Make("old");  // made before the batch, given a component inside it
  world.BeginBatch();
  GameObject* a = Make("a");
  auto* reader = a->AddComponent<Reader>();
  GameObject* b = Make("b");
  // The object b does not exist yet when the reader is added, so waking the reader there would
  // record "nothing".
  reader->other = b;
  b->AddComponent<Probe>()->label = "b";
  old->AddComponent<Probe>()->label = "old";
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(reader->seen.empty());
  world.EndBatch();
  EXPECT_EQ(reader->seen, "b");
  EXPECT_EQ(JournalOf("b"), (Strings{"Awake", "OnEnable"}));
  EXPECT_EQ(JournalOf("old"), (Strings{"Awake", "OnEnable"})) << "a component added in a batch to an older object wakes too";
}

TEST_F(Lifecycle, ABehaviourAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
  GameObject* host = Make("host");
  host->AddComponent<Spawner>()->into = host;
  Frames(1);
  EXPECT_EQ(JournalOf("late"), (Strings{"Awake", "OnEnable"})) << "no LateUpdate before Start";
  Frames(1);
  EXPECT_EQ(JournalOf("late"), (Strings{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesChildrenAtTheEndOfTheFrameAndDestroyImmediateAtOnce) {
  Probe* parent = MakeProbe("parent");
  Probe* child = MakeProbe("child", parent->transform());
  Probe* other = MakeProbe("other");
  Frames(1);
  // The object is marked destroyed at once, but lookups and frame hooks go on until the frame
  // ends, and its children go with it.
  Destroy(parent->gameObject());
  EXPECT_EQ(GameObject::Find("child"), child->gameObject()) << "still there until the frame ends";
  EXPECT_TRUE(parent->gameObject()->destroyed());
  Frames(1);
  EXPECT_EQ(GameObject::Find("parent"), nullptr);
  EXPECT_EQ(GameObject::Find("child"), nullptr);
  EXPECT_EQ(Count("child:OnDestroy"), 1);
  EXPECT_EQ(Count("parent:Update"), 2) << "it still had the frame in which it was destroyed";

  DestroyImmediate(other->gameObject());
  EXPECT_EQ(JournalOf("other").back(), "OnDestroy");
  EXPECT_EQ(GameObject::Find("other"), nullptr);
  const int updates = Count("other:Update");
  Frames(1);
  EXPECT_EQ(Count("other:Update"), updates);
  EXPECT_EQ(Count("other:OnDestroy"), 1);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
  Probe* p = MakeProbe("p");
  GameObject* o = p->gameObject();
  Destroy(p);
  Frames(1);
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(GameObject::Find("p"), o);
  EXPECT_EQ(JournalOf("p").back(), "OnDestroy");
  // An object keeps its Transform, so the request is refused and logged.
  Destroy(o->transform());
  EXPECT_TRUE(Log::Contains("a Transform cannot be removed"));
}

TEST_F(Lifecycle, ABehaviourOnAnObjectHiddenByAnEarlierComponentIsNotEnabled) {
  GameObject* parent = Make("parent");
  parent->SetActive(false);
  GameObject* o = Make("o", parent->transform());
  // Added before the Probe, so it is enabled first and can hide the object before the Probe's
  // turn.
  auto* hider = o->AddComponent<SelfHider>();
  o->AddComponent<Probe>()->label = "p";
  for (int round = 0; round < 2; ++round) {
    // From the second round on, the object's own flag is off because the hider cleared it, so it
    // has to be set again; with the parent inactive, this enables nothing yet.
    o->SetActive(true);
    parent->SetActive(true);  // the hider deactivates o again while it wakes
    EXPECT_FALSE(o->activeInHierarchy());
    Frames(1);
    parent->SetActive(false);
  }
  EXPECT_EQ(Count("p:OnEnable"), 0);
  EXPECT_EQ(Count("p:Update"), 0);
  hider->armed = false;
  o->SetActive(true);
  parent->SetActive(true);
  Frames(1);
  EXPECT_EQ(JournalOf("p"), (Strings{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

// GetComponent<T> asks the reflection when it can; it must answer as the
// language would, for registered types, for a class derived without a type
// of its own, and for a type that is not a component.
TEST_F(Lifecycle, ComponentsAreFoundByTheirClassAndEveryBaseOfIt) {
  GameObject* late = Make("late");
  late->AddComponent<LateOnly>();
  GameObject* both = Make("both");
  both->AddComponent<LateAndFixed>();
  GameObject* own = Make("own");
  own->AddComponent<UnregisteredUpdater>();

  // One object and, per class, whether the lookup should find it; asking for a base matches
  // derived objects, but not the reverse.
  struct Row {
    GameObject* object;
    bool lateOnly, lateAndFixed, unregistered, probe;
  };
  for (const Row& r : {Row{late, true, false, false, false}, Row{both, true, true, false, false},
                       Row{own, true, false, true, false}}) {
    SCOPED_TRACE(r.object->name());
    EXPECT_EQ(r.object->GetComponent<LateOnly>() != nullptr, r.lateOnly);
    EXPECT_EQ(r.object->GetComponent<LateAndFixed>() != nullptr, r.lateAndFixed);
    // The class has no type of its own in the reflection, so the lookup has to tell it apart from
    // its registered base LateOnly.
    EXPECT_EQ(r.object->GetComponent<UnregisteredUpdater>() != nullptr, r.unregistered);
    EXPECT_EQ(r.object->GetComponent<Probe>() != nullptr, r.probe);
    EXPECT_NE(r.object->GetComponent<Behaviour>(), nullptr);
    EXPECT_EQ(r.object->GetComponents<Component>().size(), 2u);  // the transform and the behaviour
    EXPECT_EQ(r.object->GetComponent<Transform>(), r.object->transform());
  }
}

}  // namespace
}  // namespace engine_test
