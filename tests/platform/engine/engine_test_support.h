#pragma once
// Shared pieces of the engine core tests: a behaviour that writes every call it
// gets into a journal, and a world stepped frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace engine_test {

constexpr double kFrame = 1.0 / 60.0;

// Every hook a Probe gets, as "label:Hook", in call order.
std::vector<std::string>& Journal();
std::vector<std::string> JournalOf(const std::string& label);
int Count(const std::string& entry);

class Probe : public Behaviour {
  VT_COMPONENT(Probe, Behaviour)
  std::string label = "p";
  bool noteFrames = true;  // Update and LateUpdate go to the journal too
  bool noteFixed = false;  // and FixedUpdate
  int updates = 0, lateUpdates = 0, fixedUpdates = 0, total = 0;
  float lastFixedDelta = 0;
  GameObject* buddy = nullptr;  // references for the copy tests
  Probe* buddyProbe = nullptr;
  EventList onPing;

  void Note(const std::string& what) { Journal().push_back(label + ":" + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    if (noteFrames) Note("Update");
  }
  void LateUpdate() override {
    ++lateUpdates;
    if (noteFrames) Note("LateUpdate");
  }
  void FixedUpdate() override {
    ++fixedUpdates;
    lastFixedDelta = Time::deltaTime();
    if (noteFixed) Note("FixedUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Ping() { Note("Ping"); }
  void Add(int n) { total += n; }
  Routine Wait(float seconds);
  Routine WaitReal(float seconds);
  Routine Ticker();

  static void Reflect(Reflector<Probe>& r) {
    r.Field("label", &Probe::label)
        .Field("total", &Probe::total)
        .Field("buddy", &Probe::buddy)
        .Field("buddyProbe", &Probe::buddyProbe)
        .Field("onPing", &Probe::onPing)
        .Method("Ping", &Probe::Ping)
        .Method("Add", &Probe::Add)
        .Routine("Wait", &Probe::Wait)
        .Routine("WaitReal", &Probe::WaitReal)
        .Routine("Ticker", &Probe::Ticker);
  }
};

// A second behaviour type, for messages to several behaviours.
class Echo : public Behaviour {
  VT_COMPONENT(Echo, Behaviour)
  int pings = 0;
  void Ping() { ++pings; }
  static void Reflect(Reflector<Echo>& r) { r.Method("Ping", &Echo::Ping); }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearLines();
    Journal().clear();
  }
  GameObject* Make(const std::string& name, Transform* parent = nullptr) { return world.CreateObject(name, parent); }
  Probe* MakeProbe(const std::string& name, Transform* parent = nullptr) {
    auto* p = Make(name, parent)->AddComponent<Probe>();
    p->label = name;
    return p;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  World world;
};

}  // namespace engine_test
