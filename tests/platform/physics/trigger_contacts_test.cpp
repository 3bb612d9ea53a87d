#include <gtest/gtest.h>

#include "physics_test_support.h"

namespace physics_test {
namespace {

using TriggerContacts = PhysicsTest;

// A unit box moving 0.25 per step from x = -3.1 across a unit box at the
// origin overlaps it while |x| < 1: after steps 9 to 16.
TEST_F(TriggerContacts, AMovingBoxEntersStaysEachStepAndExitsAtExactSteps) {
  GameObject* mover = Box("mover", {-3.1f, 0});
  mover->AddComponent<StepMover>()->perStep = {0.25f, 0, 0};
  Box("wall", {0, 0});

  RunSteps(25);

  EXPECT_EQ(StepsOf("mover", '+'), std::vector<int>{9});
  EXPECT_EQ(StepsOf("mover", '='), (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(StepsOf("mover", '-'), std::vector<int>{17});
  // The other side hears the same, naming the mover.
  EXPECT_EQ(StepsOf("wall", '+'), std::vector<int>{9});
  EXPECT_EQ(Count("wall", '=', "mover"), 8);
  EXPECT_EQ(StepsOf("wall", '-'), std::vector<int>{17});
}

TEST_F(TriggerContacts, WithinAStepEntersComeBeforeStaysAndStaysBeforeExits) {
  // "leaving" overlaps "wall" and jumps away as "arriving" jumps in.
  Box("wall", {0, 0});
  GameObject* leaving = Box("leaving", {0.5f, 0});
  GameObject* arriving = Box("arriving", {5, 0});
  RunSteps(1);
  Calls().clear();

  leaving->transform()->SetLocalPosition({9, 0, 0});
  arriving->transform()->SetLocalPosition({-0.5f, 0, 0});
  RunSteps(1);

  EXPECT_EQ(Sequence(), "wall+arriving arriving+wall wall=arriving arriving=wall wall-leaving leaving-wall");
}

TEST_F(TriggerContacts, NoCallsWhileTheGameClockIsStopped) {
  Box("a", {0, 0});
  Box("b", {0.5f, 0});
  RunSteps(2);
  const size_t before = Calls().size();

  Time::SetTimeScale(0);
  for (int i = 0; i < 30; ++i) world_.Frame(1.0 / 60);
  EXPECT_EQ(Calls().size(), before);

  Time::SetTimeScale(1);
  RunSteps(1);
  EXPECT_EQ(Count("a", '='), 3);
  EXPECT_EQ(Count("a", '+'), 1);
}

TEST_F(TriggerContacts, ResizingATouchingColliderIsNoNewContact) {
  GameObject* a = Box("a", {0, 0});
  Box("b", {0.8f, 0});
  RunSteps(1);
  for (int i = 0; i < 5; ++i) {
    a->GetComponent<BoxCollider2D>()->size = Vec2(1.0f + 0.1f * i, 1);
    a->transform()->SetLocalScale({1 + 0.2f * i, 1, 1});
    RunSteps(1);
  }
  EXPECT_EQ(Count("a", '+'), 1);
  EXPECT_EQ(Count("a", '='), 6);
  EXPECT_EQ(Count("a", '-'), 0);
}

TEST_F(TriggerContacts, SwitchedOffAndOnBetweenStepsTheOldTouchEndsBeforeTheNewBegins) {
  Box("a", {0, 0});
  GameObject* b = Box("b", {0.5f, 0});
  RunSteps(1);
  Calls().clear();

  b->GetComponent<BoxCollider2D>()->SetEnabled(false);
  b->GetComponent<BoxCollider2D>()->SetEnabled(true);
  RunSteps(1);

  EXPECT_EQ(Sequence(), "a-b b-a a+b b+a a=b b=a");
}

TEST_F(TriggerContacts, BoxesTouchOnlyWhenTheirOutlinesMeet) {
  // Small world units (a canvas at a hundredth of a unit per pixel) need
  // exact outlines, with no skin around them.
  Box("a", {0, 0}, {0.1f, 0.1f});
  Box("b", {0.099f, 0}, {0.1f, 0.1f});    // overlaps by 0.001
  Box("c", {-0.115f, 0}, {0.1f, 0.1f});   // 0.015 away
  RunSteps(1);
  EXPECT_EQ(Sequence(), "a+b b+a a=b b=a");
}

TEST_F(TriggerContacts, CollidersOfOneObjectDoNotTouchEachOther) {
  GameObject* a = Box("a", {0, 0});
  a->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
  RunSteps(3);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(TriggerContacts, AnEdgeTouchesABoxThatCrossesItOrHoldsIt) {
  GameObject* line = world_.CreateObject("line");
  line->AddComponent<EdgeCollider2D>()->points = {{-1, 0}, {0, 0}, {1, 0.5f}};
  line->AddComponent<TriggerLog>();
  // Falls 0.25 per step from y = 2.1: its unit box covers the segments
  // (y from 0 to 0.5 for |x| <= 1) while its centre is below 1.0 and above -0.5.
  GameObject* drop = Box("drop", {0.5f, 2.1f});
  drop->AddComponent<StepMover>()->perStep = {0, -0.25f, 0};
  Box("big", {20, 0}, {5, 5});
  GameObject* held = world_.CreateObject("held");
  held->transform()->SetLocalPosition({20, 0, 0});
  held->AddComponent<EdgeCollider2D>();  // (-0.5, 0) to (0.5, 0), wholly inside "big"

  RunSteps(20);

  // Centre at 2.1 - 0.25 k: from k = 5 (0.85) to k = 10 (-0.4).
  EXPECT_EQ(StepsOf("line", '+'), std::vector<int>{5});
  EXPECT_EQ(StepsOf("line", '-'), std::vector<int>{11});
  EXPECT_EQ(Count("big", '+', "held"), 1);
  EXPECT_EQ(Count("big", '-'), 0);
}

// After steps in which nothing moved, each kind of change is still seen at the
// next step: a touch begins, and ends again when the change is undone.
TEST_F(TriggerContacts, AfterStillStepsAnyChangeOfPlaceOrShapeIsSeenAtTheNextStep) {
  struct Case {
    const char* name;
    void (*touch)(GameObject* mover, bool on);
  };
  const Case cases[] = {
      {"moved", [](GameObject* m, bool on) { m->transform()->SetLocalPosition({on ? 0.5f : 3, 0, 0}); }},
      {"parent moved", [](GameObject* m, bool on) { m->transform()->parent()->SetLocalPosition({on ? -2.5f : 0, 0, 0}); }},
      {"grown", [](GameObject* m, bool on) { m->GetComponent<BoxCollider2D>()->size = {on ? 6.0f : 1.0f, 1}; }},
      {"scaled", [](GameObject* m, bool on) { m->transform()->SetLocalScale({on ? 6.0f : 1.0f, 1, 1}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calls().clear();
    GameObject* holder = world_.CreateObject("holder");
    GameObject* still = Box("still", {0, 0});
    GameObject* mover = Box("mover", {3, 0}, {1, 1}, holder->transform());
    RunSteps(3);
    EXPECT_TRUE(Calls().empty());

    c.touch(mover, true);
    RunSteps(1);
    EXPECT_EQ(Sequence(), "still+mover mover+still still=mover mover=still");
    RunSteps(2);
    Calls().clear();
    c.touch(mover, false);
    RunSteps(1);
    EXPECT_EQ(Sequence(), "still-mover mover-still");

    world_.Destroy(holder);
    world_.Destroy(still);
    RunSteps(1);
  }
}

}  // namespace
}  // namespace physics_test
