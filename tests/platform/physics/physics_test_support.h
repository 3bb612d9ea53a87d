#pragma once
// A small world for the physics tests: objects with box colliders, a
// behaviour that writes down every trigger call, and a way to run a number of
// fixed steps at the headless frame rate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_world.h"

namespace physics_test {

struct Call {
  int step;
  std::string receiver;
  char kind;  // '+' enter, '=' stay, '-' exit
  std::string other;
};

inline std::vector<Call>& Calls() {
  static std::vector<Call> calls;
  return calls;
}
inline int& StepNumber() {
  static int step = 0;
  return step;
}

// Counts fixed steps; the first behaviour made, so it runs before the others.
class StepCounter : public Behaviour {
  VT_COMPONENT(StepCounter, Behaviour)
  void FixedUpdate() override { ++StepNumber(); }
};

class TriggerLog : public Behaviour {
  VT_COMPONENT(TriggerLog, Behaviour)
  void OnTriggerEnter2D(GameObject* other) override { Calls().push_back({StepNumber(), name(), '+', other->name()}); }
  void OnTriggerStay2D(GameObject* other) override { Calls().push_back({StepNumber(), name(), '=', other->name()}); }
  void OnTriggerExit2D(GameObject* other) override { Calls().push_back({StepNumber(), name(), '-', other->name()}); }
};

// Moves its object by a fixed amount each fixed step.
class StepMover : public Behaviour {
  VT_COMPONENT(StepMover, Behaviour)
  Vec3 perStep;
  void FixedUpdate() override { transform()->SetLocalPosition(transform()->localPosition() + perStep); }
};

inline int Count(const std::string& receiver, char kind, const std::string& other = "") {
  int n = 0;
  for (const Call& c : Calls())
    if (c.receiver == receiver && c.kind == kind && (other.empty() || c.other == other)) ++n;
  return n;
}
inline std::vector<int> StepsOf(const std::string& receiver, char kind) {
  std::vector<int> steps;
  for (const Call& c : Calls())
    if (c.receiver == receiver && c.kind == kind) steps.push_back(c.step);
  return steps;
}
// "A+B A=B B-A": the calls in order, for checking sequences.
inline std::string Sequence() {
  std::string s;
  for (const Call& c : Calls()) s += (s.empty() ? "" : " ") + c.receiver + c.kind + c.other;
  return s;
}

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Calls().clear();
    StepNumber() = 0;
    world_.CreateObject("clock")->AddComponent<StepCounter>();
  }

  GameObject* Box(const std::string& name, Vec2 at, Vec2 size = {1, 1}, Transform* parent = nullptr) {
    GameObject* o = world_.CreateObject(name, parent);
    o->transform()->SetLocalPosition(at);
    o->AddComponent<BoxCollider2D>()->size = size;
    o->AddComponent<TriggerLog>();
    return o;
  }

  // Runs headless frames until n more fixed steps have run.
  void RunSteps(int n) {
    const int target = StepNumber() + n;
    while (StepNumber() < target) world_.Frame(1.0 / 60);
  }

  World world_;
};

}  // namespace physics_test
