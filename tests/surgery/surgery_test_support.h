#pragma once
// A small world for the kit's tests: a camera over a 1920x1080 screen (100
// pixels a world unit, the origin in the middle) and the pointer as a finger.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/input/input_module.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace surgery_test {

class KitTest : public ::testing::Test {
 protected:
  KitTest() : input_(world_.Module<InputModule>()) {
    Log::SetEcho(false);
    Screen::SetSize(1920, 1080);
    Application::SetFocused(true);
    GameObject* camera = world_.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>();
  }

  void Frame() { world_.Frame(1.0 / 60); }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
  }
  GameObject* Make(const std::string& name, Vec3 at = {}, Transform* parent = nullptr) {
    GameObject* o = world_.CreateObject(name, parent);
    o->transform()->SetLocalPosition(at);
    return o;
  }
  // A sprite with a trigger box: a piece or a place on the patient.
  GameObject* Body(const std::string& name, Vec3 at, Vec2 size = {1, 1}, int order = 0) {
    GameObject* o = Make(name, at);
    o->AddComponent<SpriteRenderer>()->sortingOrder = order;
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    return o;
  }

  static Vec2 ScreenOf(Vec3 world) { return {960 + world.x * 100, 540 + world.y * 100}; }
  void Press(Vec3 world) { input_.PointerDown(ScreenOf(world)); }
  void MoveTo(Vec3 world) { input_.PointerMove(ScreenOf(world)); }
  void Release() { input_.PointerUp(); }
  // Press, move there a step a frame, and (unless told not to) let go.
  void Stroke(Vec3 from, Vec3 to, int steps = 12, bool release = true) {
    Press(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
      Frame();
    }
    if (!release) return;
    Release();
    Frame();
  }

  World world_;
  InputModule& input_;
};

// Counts the calls that reach it; scenes and tests bind its methods.
class Counter : public Behaviour {
  VT_COMPONENT(Counter, Behaviour)
  int calls = 0;
  int lastArg = 0;
  std::vector<double> times;
  void Count() { ++calls; times.push_back(Time::time()); }
  void Add(int n) { lastArg = n; ++calls; times.push_back(Time::time()); }
  static void Reflect(Reflector<Counter>& r) { r.Method("Count", &Counter::Count).Method("Add", &Counter::Add); }
};

// A binding of counter's Count (or Add with arg), waiting delay seconds.
MethodBinding Bind(Counter& counter, float delay = 0, const char* method = "Count", Value arg = {});

}  // namespace surgery_test
