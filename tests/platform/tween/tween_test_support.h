#pragma once
// A small world for the tween tests: a coloured component standing in for a
// picture, a behaviour that counts calls by name, and frame stepping.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/tween/tween_module.h"

namespace tween_test {

constexpr double kFrame = 1.0 / 60.0;

class Swatch : public Behaviour, public ColorTarget {
  VT_COMPONENT(Swatch, Behaviour)
  Color color = Color::white();
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

class Listener : public Behaviour {
  VT_COMPONENT(Listener, Behaviour)
  int arrivals = 0;
  Vec3 positionOnArrival;
  void Arrived() {
    ++arrivals;
    positionOnArrival = transform()->localPosition();
  }
  static void Reflect(Reflector<Listener>& r) { r.Method("Arrived", &Listener::Arrived); }
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearLines();
  }
  GameObject* Make(const char* name, Vec3 at = {}, Transform* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform()->SetLocalPosition(at);
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  TweenModule& module() { return world.Module<TweenModule>(); }

  World world;
};

}  // namespace tween_test
