// How a touch ends when one side goes away: switched off, hidden or destroyed.
#include <gtest/gtest.h>

#include "physics_test_support.h"

namespace physics_test {
namespace {

enum class Action { DisableCollider, Deactivate, DeactivateParent, Destroy, DestroyImmediate, DestroyCollider };

struct TeardownCase {
  const char* label;
  Action action;
  bool actedSideHearsExit;  // the side acted on is still active and listening
  int staysBeforeEnd;       // a removed component stays until the end of its frame
};

// Pairs each way of ending a touch with the side it is applied to; true means the object made
// first.
class TouchEnds : public PhysicsTest, public ::testing::WithParamInterface<std::tuple<TeardownCase, bool>> {};

// The two Destroy cases only queue the removal, while DestroyImmediate acts before it returns;
// DeactivateParent needs an object that has a parent.
void Apply(Action action, GameObject* o) {
  switch (action) {
    case Action::DisableCollider: o->GetComponent<BoxCollider2D>()->SetEnabled(false); break;
    case Action::Deactivate: o->SetActive(false); break;
    case Action::DeactivateParent: o->transform()->parent()->gameObject()->SetActive(false); break;
    case Action::Destroy: Destroy(o); break;
    case Action::DestroyImmediate: DestroyImmediate(o); break;
    case Action::DestroyCollider: Destroy(o->GetComponent<BoxCollider2D>()); break;
  }
}

TEST_P(TouchEnds, TheOtherSideHearsOneExitAndNothingMore) {
  const auto& [c, actOnFirst] = GetParam();
  GameObject* holder = world_.CreateObject("holder");
  GameObject* first = Box("first", {0, 0}, {1, 1}, holder->transform());
  // Each box has its own parent, so deactivating one parent leaves the other side active.
  GameObject* second = Box("second", {0.5f, 0}, {1, 1}, world_.CreateObject("holder2")->transform());
  RunSteps(2);
  // One stay per step shows that the touch is established before the action; the log is then
  // cleared, so the counts below cover only what follows it.
  ASSERT_EQ(Count("first", '='), 2);

  GameObject* acted = actOnFirst ? first : second;
  const std::string actedName = acted->name(), otherName = actOnFirst ? "second" : "first";
  Calls().clear();
  Apply(c.action, acted);
  RunSteps(3);

  EXPECT_EQ(Count(otherName, '-', actedName), 1) << Sequence();
  EXPECT_EQ(Count(otherName, '='), c.staysBeforeEnd) << Sequence();
  EXPECT_EQ(Count(actedName, '-'), c.actedSideHearsExit ? 1 : 0) << Sequence();
  EXPECT_EQ(Count(actedName, '='), c.staysBeforeEnd) << Sequence();
  // A new enter would mean that the ended touch had been taken up again.
  EXPECT_EQ(Count(otherName, '+') + Count(actedName, '+'), 0) << Sequence();
}

const TeardownCase kCases[] = {
    {"DisableCollider", Action::DisableCollider, true, 0},
    {"Deactivate", Action::Deactivate, false, 0},
    {"DeactivateParent", Action::DeactivateParent, false, 0},
    {"Destroy", Action::Destroy, false, 0},
    {"DestroyImmediate", Action::DestroyImmediate, false, 0},
    {"DestroyCollider", Action::DestroyCollider, true, 1},
};

// Six cases times two sides make twelve tests, named like "DestroyFirst" and "DestroySecond".
INSTANTIATE_TEST_SUITE_P(EitherSide, TouchEnds, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).label) + (std::get<1>(info.param) ? "First" : "Second");
                         });

// Destroys the object it touches, or itself, from inside a trigger callback.
class Destroyer : public Behaviour {
  VT_COMPONENT(Destroyer, Behaviour)
  bool self = false;
  bool immediate = false;
  // Runs while the contact calls are still being handed out, so the object removed may be one that
  // is still due to hear a call.
  void OnTriggerEnter2D(GameObject* other) override {
    GameObject* victim = self ? gameObject() : other;
    if (immediate) DestroyImmediate(victim);
    else Destroy(victim);
  }
};
VT_REGISTER(Destroyer)

using DestroyedInCallback = PhysicsTest;

TEST_F(DestroyedInCallback, AnObjectDestroyedByItsPartnerHearsNothingAfterwards) {
  for (bool immediate : {false, true}) {
    Calls().clear();
    // The victim is made first, so it would hear the enter before the destroyer acts.
    Box("victim", {0, 0});
    GameObject* killer = Box("killer", {0.5f, 0});
    // Added after the TriggerLog that Box attaches, so the killer's own enter is logged before the
    // victim goes.
    killer->AddComponent<Destroyer>()->immediate = immediate;
    RunSteps(3);

    // The victim hears its enter and then nothing, while the killer still gets the exit; neither
    // gets a stay, though three steps run.
    EXPECT_EQ(Sequence(), "victim+killer killer+victim killer-victim") << (immediate ? "immediate" : "at frame end");
    // Both rounds share one world, so the killer must be gone before the next pair is made at the
    // same place. The victim was already removed by the killer.
    Destroy(killer);
    RunSteps(1);
  }
}

TEST_F(DestroyedInCallback, AnObjectThatDestroysItselfGetsNoStayOrExit) {
  GameObject* self = Box("self", {0, 0});
  self->AddComponent<Destroyer>()->self = true;
  Box("other", {0.5f, 0});
  RunSteps(3);
  EXPECT_EQ(Sequence(), "self+other other+self other-self");
}

TEST_F(DestroyedInCallback, SwitchingThePartnersColliderOffInsideEnterEndsTheTouchAtTheSameStep) {
  class SwitchOff : public Behaviour {
   public:
    void OnTriggerEnter2D(GameObject* other) override { other->GetComponent<BoxCollider2D>()->SetEnabled(false); }
  };
  Box("target", {0, 0});
  GameObject* tool = Box("tool", {0.5f, 0});
  tool->Attach(std::make_unique<SwitchOff>());
  RunSteps(2);
  // Both objects are still active and keep their logs, so both hear the exit, and no stay comes
  // between.
  EXPECT_EQ(Sequence(), "target+tool tool+target target-tool tool-target");
}

}  // namespace
}  // namespace physics_test
