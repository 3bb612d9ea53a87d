// One headless frame of a busy scene, and the same work written as plain loops,
// so the engine's overhead reads as a ratio of the two.
//
// The scene: 1,000 objects whose behaviour updates every frame, each with a
// looping tween; 500 routines that wait on the game clock and wait again; 200
// repeating scheduled calls. Everything repeats, so every frame does the same work.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_module.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kRoutines = 500;
constexpr int kInvokes = 200;
constexpr double kFrame = 1.0 / 60.0;

// Waits of 0.25 s to 1 s and call rates of 0.1 s to 0.3 s, spread over the objects.
float WaitOf(int i) { return 0.25f + 0.75f * static_cast<float>(i % 16) / 15.0f; }
float RateOf(int i) { return 0.1f + 0.2f * static_cast<float>(i % 8) / 7.0f; }
float TweenSecondsOf(int i) { return 0.5f + static_cast<float>(i % 10) * 0.1f; }
constexpr Ease kEases[] = {Ease::OutExpo, Ease::InOutSine, Ease::OutBack, Ease::Linear, Ease::OutBounce};

class Busy : public Behaviour {
  VT_COMPONENT(Busy, Behaviour)
  long frames = 0, wakes = 0, calls = 0;
  float wait = 0.5f;
  void Update() override { ++frames; }
  void Tick() { ++calls; }
  Routine Waiter() {
    for (;;) {
      co_await WaitForSeconds(wait);
      ++wakes;
    }
  }
  static void Reflect(Reflector<Busy>& r) { r.Method("Tick", &Busy::Tick); }
};
VT_REGISTER(Busy)

void BM_EngineFrame(benchmark::State& state) {
  Log::SetEcho(false);
  World world;
  std::vector<Busy*> busy;
  for (int i = 0; i < kObjects; ++i) {
    GameObject* o = world.CreateObject("busy " + std::to_string(i));
    o->transform()->SetLocalPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
    busy.push_back(o->AddComponent<Busy>());
    const Vec3 goal = o->transform()->localPosition() + Vec3(3, 2, 0);
    Tween::MoveLocal(o, goal, TweenSecondsOf(i)).Ease(kEases[i % 5]).PingPong();
  }
  for (int i = 0; i < kRoutines; ++i) {
    busy[i]->wait = WaitOf(i);
    busy[i]->StartCoroutine(busy[i]->Waiter());
  }
  for (int i = 0; i < kInvokes; ++i) busy[i]->InvokeRepeating("Tick", 0, RateOf(i));
  for (int i = 0; i < 120; ++i) world.Frame(kFrame);  // past the first Starts and the spread of first waits

  for (auto _ : state) world.Frame(kFrame);

  long wakes = 0, calls = 0;
  for (Busy* b : busy) {
    wakes += b->wakes;
    calls += b->calls;
  }
  state.counters["routine wakes/frame"] = benchmark::Counter(static_cast<double>(wakes) / (state.iterations() + 120));
  state.counters["calls/frame"] = benchmark::Counter(static_cast<double>(calls) / (state.iterations() + 120));
  if (world.Module<TweenModule>().runningCount() != kObjects) state.SkipWithError("the tweens did not keep running");
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// --- the same work without the engine ---------------------------------------------------

struct Updatable {
  virtual ~Updatable() = default;
  virtual void Update() = 0;
  virtual void Tick() = 0;
  virtual void Wake() = 0;
};

struct PlainBusy final : Updatable {
  long frames = 0, wakes = 0, calls = 0;
  void Update() override { ++frames; }
  void Tick() override { ++calls; }
  void Wake() override { ++wakes; }
};

struct PlainTween {
  Vec3* target;
  Vec3 from, to;
  float duration;
  Ease ease;
  double elapsed = 0;
};

struct Timer {
  Updatable* owner;
  double due;
  float every;
};

void BM_EngineFrameBare(benchmark::State& state) {
  std::vector<std::unique_ptr<Updatable>> objects;
  std::vector<Vec3> positions(kObjects);
  std::vector<PlainTween> tweens;
  std::vector<Timer> waits, calls;
  for (int i = 0; i < kObjects; ++i) {
    objects.push_back(std::make_unique<PlainBusy>());
    positions[i] = {static_cast<float>(i % 40), static_cast<float>(i / 40), 0};
    tweens.push_back({&positions[i], positions[i], positions[i] + Vec3(3, 2, 0), TweenSecondsOf(i), kEases[i % 5]});
  }
  for (int i = 0; i < kRoutines; ++i) waits.push_back({objects[i].get(), WaitOf(i), WaitOf(i)});
  for (int i = 0; i < kInvokes; ++i) calls.push_back({objects[i].get(), 0, RateOf(i)});
  double now = 0;
  for (auto _ : state) {
    now += kFrame;
    const float delta = static_cast<float>(kFrame);
    for (auto& o : objects) o->Update();
    for (Timer& t : calls)
      if (t.due <= now) {
        t.due += t.every;
        t.owner->Tick();
      }
    for (Timer& t : waits)
      if (t.due <= now) {
        t.due = now + t.every;
        t.owner->Wake();
      }
    for (PlainTween& t : tweens) {
      t.elapsed += delta;
      const double legs = t.elapsed / t.duration;
      const long long leg = static_cast<long long>(legs);
      double phase = legs - static_cast<double>(leg);
      if (leg & 1) phase = 1 - phase;
      const float k = Easing::Evaluate(t.ease, static_cast<float>(phase));
      *t.target = t.from + (t.to - t.from) * k;
    }
    benchmark::DoNotOptimize(positions.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EngineFrameBare)->Unit(benchmark::kMicrosecond);

}  // namespace
