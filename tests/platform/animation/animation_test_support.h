#pragma once
// Small pieces the animation tests animate: a tinted picture, a gauge with a
// float, a whole number and a picture path, and a behaviour that hears events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"

namespace animation_test {

// A picture reference as a scene writes it: a resource path.
struct FakeSprite {
  std::string path;
};

}  // namespace animation_test

template <>
struct FieldTraits<animation_test::FakeSprite> {
  static constexpr FieldKind kind = FieldKind::Asset;
  static constexpr Value::Kind valueKind = Value::Kind::String;
  static constexpr bool isArray = false;
  static const TypeInfo* RefType() { return nullptr; }
  static Value ToValue(const animation_test::FakeSprite& s) { return Value::String(s.path); }
  static bool FromValue(const Value& v, animation_test::FakeSprite& out, std::string& error) {
    if (v.kind != Value::Kind::String) { error = "expected a resource path"; return false; }
    out.path = v.s;
    return true;
  }
};

namespace animation_test {

class Gauge : public Component, public ColorTarget {
  VT_COMPONENT(Gauge, Component)
  Gauge() = default;
  Gauge(const Gauge&) = default;
  float level = 0;
  int notch = 0;
  FakeSprite sprite;
  Color tint;
  Color GetColor() const override { return tint; }
  void SetColor(Color c) override { tint = c; }
  static void Reflect(Reflector<Gauge>& r) {
    r.Field("level", &Gauge::level).Field("notch", &Gauge::notch).Field("sprite", &Gauge::sprite);
  }
};

struct Heard {
  std::string method;
  int arg;
  float time;
};
inline std::vector<Heard>& HeardEvents() {
  static std::vector<Heard> heard;
  return heard;
}

class Listener : public Behaviour {
  VT_COMPONENT(Listener, Behaviour)
  void Mark(int n) { HeardEvents().push_back({"Mark", n, Time::time()}); }
  void SwitchOff() {
    HeardEvents().push_back({"SwitchOff", 0, Time::time()});
    GetComponent<Animation>()->SetEnabled(false);
  }
  static void Reflect(Reflector<Listener>& r) { r.Method("Mark", &Listener::Mark).Method("SwitchOff", &Listener::SwitchOff); }
};

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearLines();
    HeardEvents().clear();
  }

  // An object with an Animation (not yet woken when clips are given later).
  GameObject* Animated(const std::string& name, const std::string& clipsJson, bool playAutomatically = false) {
    world_.BeginBatch();
    GameObject* o = world_.CreateObject(name);
    auto* a = o->AddComponent<Animation>();
    a->clipsJson = clipsJson;
    a->playAutomatically = playAutomatically;
    o->AddComponent<Gauge>();
    o->AddComponent<Listener>();
    world_.EndBatch();
    return o;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.Frame(1.0 / 60);
  }

  World world_;
};

}  // namespace animation_test
